// A layer header, the target of the planted upward include inside the application.
#pragma once
