// A core header, the target of the upward include beside it.
#pragma once
