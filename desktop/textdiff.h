// Where two UTF-16 texts differ: the one span to replace so that the old becomes the new.
#pragma once
#include <cstddef>
#include <string_view>

// The old text is new text's units [0, Start) and [Start + NewLength, end) around a
// middle of OldLength units that the new text replaces with its own NewLength units.
struct changedSpan {
    size_t Start = 0;
    size_t OldLength = 0;
    size_t NewLength = 0;
    bool unchanged() const { return OldLength == 0 && NewLength == 0; }
};

// The longest common prefix and suffix, shortened so that neither edge of the span falls
// inside a surrogate pair or between a CR and its LF: an edit box is then never handed
// half a character or half a line break.
changedSpan changedSpanOf(std::u16string_view before, std::u16string_view after);

// The same for two UTF-8 texts as an edit box holds them (textToUtf16 of each): the span
// in bytes, and the same span in the box's UTF-16 units, without converting the texts.
// Its edges fall where a character begins in both texts, and never between a CR and its
// LF nor between a lone high and a lone low surrogate, which the box would join.
// beforeUnits is utf16Length(before), which the caller keeps: units are then counted only
// over the middle and the shorter of the two ends.
struct changedText {
    changedSpan Bytes;
    changedSpan Units;
};
changedText changedTextOf(std::string_view before, std::string_view after, size_t beforeUnits);
