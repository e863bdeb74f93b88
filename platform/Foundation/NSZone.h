// A memory zone, as allocWithZone: and copyWithZone: take one. This runtime allocates from one
// heap, so a zone is only ever passed along (usually none) and never looked into.
#pragma once

struct NSZone;
