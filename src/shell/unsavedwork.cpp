/*
 * Counts live SessionEnding guards, so overlapping ones hold until the last goes.
 */
#include "unsavedwork.h"

namespace {

int s_ending = 0;

} // namespace

bool UnsavedWork::answeredBySession()
{
    return s_ending > 0;
}

UnsavedWork::SessionEnding::SessionEnding()
{
    ++s_ending;
}

UnsavedWork::SessionEnding::~SessionEnding()
{
    --s_ending;
}
