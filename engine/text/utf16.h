// Text between the program's UTF-8 strings and the UTF-16 units of Win32.
//
// Plain functions with no Win32 in them, so that they are tested natively; the
// window layer builds utf16Ptr, utf16Slice and getWindowText on top of them:
//
//   std::u16string u = textToUtf16(text);       // utf16Slice: u as it is
//   const wchar_t* p = u.empty() ? nullptr       // utf16Ptr
//                    : reinterpret_cast<const wchar_t*>(u.c_str());
//   std::string t = utf16ToText(buffer, n + 1); // getWindowText, after WM_GETTEXT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text as UTF-16 units followed by one terminating zero unit, which is part
// of the returned string (so size() counts it). Empty when the text holds a NUL
// byte. Each byte that does not begin a valid UTF-8 sequence becomes U+FFFD,
// except the three-byte form of a lone surrogate (ED A0..BF 80..BF), which
// becomes that surrogate unit again, so text read from an edit box goes back
// into it unchanged.
std::u16string textToUtf16(std::string_view text);

// The units up to the first zero unit, or to the end, as UTF-8. A surrogate
// pair becomes its code point; any other surrogate unit becomes the three-byte
// form of its own value, which textToUtf16 turns back into the same unit.
std::string utf16ToText(const char16_t* units, size_t count);
std::string utf16ToText(std::u16string_view units);

// The number of units textToUtf16 gives for a text without a NUL byte, its terminating
// zero not counted, without making them.
size_t utf16Length(std::string_view text);
