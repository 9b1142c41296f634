#pragma once
// Files of comma texts, one string list a line, where a string holding a line break is
// written between quotes (as TStrings::GetCommaText writes it) and so goes on over the next
// line.

#include "plataforma/base/ansi_string.h"

#include <vector>

// The comma texts of such a file, one for each of its lines as TStrings::SetText splits them
// (at CR LF, LF or CR; a final line break adds none), except that a line break between quotes
// belongs to its text. From a quote that nothing closes on, the rest of the file is read line
// by line. Each text reads with SetCommaText as its line reads by itself when it holds no
// line break.
std::vector<AnsiString> CommaLines(const AnsiString& Text);
