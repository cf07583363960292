// A plug-in source that reaches a concrete host class: the check must name it.
#include "views/map_view.h"
