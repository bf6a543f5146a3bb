/*
 * Declares Low, an empty struct that High derives from.
 */
#pragma once

struct Low
{
};
