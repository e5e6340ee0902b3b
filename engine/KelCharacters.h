// The character classes the recognisers and the number reader share (ASCII only: the prepared text is).
#pragma once

inline bool KelIsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool KelIsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The white space the C library's numbers may begin with.
inline bool KelIsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
