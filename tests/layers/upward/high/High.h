/*
 * Declares High as an empty struct deriving from the empty Low.
 */
#pragma once

#include "low/Low.h"

struct High : Low
{
};
