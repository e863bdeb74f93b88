/*
 * Appends text and seconds in pairs, so equal indexes describe one row.
 */
#include "Classes/RunResults.h"

void RunResults::append(std::string text, double seconds)
{
    texts_.push_back(std::move(text));
    numbers_.push_back(seconds);
}
