// The texts a user typed into a request, made valid UTF-8 before any step of the conversion uses them.
#pragma once
#include <optional>

#include "engine/pipeline.h"

// The request as it is when its custom delimiter and custom scheme text are valid UTF-8;
// else a copy in mended with each stray byte of them as U+FFFD, the rule the source text
// follows. So no step (a case step least of all) can join stray bytes into a character,
// every key and value of a custom scheme is valid, and the result is valid UTF-8.
const conversionRequest& withValidUserTexts(const conversionRequest& request, std::optional<conversionRequest>& mended);
