// A system header that reaches up into core: the check must name it.
#pragma once

#include "core/record.h"
