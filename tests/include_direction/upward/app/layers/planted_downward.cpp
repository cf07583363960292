// A layer source over the scene below it: the check lets it through.
#include "scene/planted_scene.h"
