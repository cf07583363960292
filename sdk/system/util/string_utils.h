// All text helpers in one include: numbers, search, trim and replace, split
// and join, hexadecimal, base64 and UUID text, wide and narrow conversions.
#pragma once

#include "system/util/base64.h"
#include "system/util/hex_text.h"
#include "system/util/number_text.h"
#include "system/util/text_search.h"
#include "system/util/text_split.h"
#include "system/util/text_transform.h"
#include "system/util/wide_text.h"
