// A concrete host header, the target of the planted plug-in include.
#pragma once
