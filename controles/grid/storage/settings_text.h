#pragma once
// Texts of the grid's settings files, each kept on one line of its file. A text is written in
// its plain form whenever reading that form gives the text back; any other text (one holding a
// line break, or whose plain form would read as something else) is written in a marked escaped
// form: "\esc:" followed by the text with "\\" for a backslash, "\r" for CR and "\n" for LF
// (grid_files::EscapeLineBreaks).
// A value that does not begin with the marker reads as it always did.

#include "plataforma/base/ansi_string.h"

using SettingPlainForm = AnsiString (*)(const AnsiString&);

// The value to write for Text. Plain gives the plain form and FromPlain reads it back; both
// leave the text as it is by default.
AnsiString SettingValue(const AnsiString& Text, SettingPlainForm Plain = nullptr,
                        SettingPlainForm FromPlain = nullptr);
// The text of a value read from the file: the marked form decoded, or FromPlain of any other.
AnsiString SettingText(const AnsiString& Value, SettingPlainForm FromPlain = nullptr);
