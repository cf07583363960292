// A scene source that reaches up into the layers: the check must name it.
#include "layers/planted_layer.h"
