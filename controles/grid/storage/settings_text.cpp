/*
 * Picks how each settings text is stored: SettingValue keeps the plain form only when it has no CR
 * or LF, does not start with the marker and reads back through FromPlain to exactly Text.
 * Otherwise it writes the marker and the escaped text. SettingText undoes either form.
 */
#include "controles/grid/storage/settings_text.h"

#include "controles/grid/storage/file_support.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view kMarca = "\\esc:";

bool Marcado(const std::string& s) {
    return s.starts_with(kMarca);
}

AnsiString Aplicar(SettingPlainForm Forma, const AnsiString& Texto) {
    return Forma ? Forma(Texto) : Texto;
}

} // namespace

AnsiString SettingValue(const AnsiString& Text, SettingPlainForm Plain,
                        SettingPlainForm FromPlain) {
    const AnsiString plano = Aplicar(Plain, Text);
    const std::string& p = plano.str();
    // A plain form that starts with the marker would be decoded on reading, so it is escaped as
    // well.
    if (p.find_first_of("\r\n") == std::string::npos && !Marcado(p) &&
        Aplicar(FromPlain, plano) == Text)
        return plano;
    // The escaped part is Text itself, not its plain form, so SettingText returns it without
    // applying FromPlain.
    return AnsiString(std::string(kMarca) + grid_files::EscapeLineBreaks(Text));
}

AnsiString SettingText(const AnsiString& Value, SettingPlainForm FromPlain) {
    if (Marcado(Value.str()))
        return AnsiString(
            grid_files::UnescapeLineBreaks(std::string_view(Value.str()).substr(kMarca.size())));
    return Aplicar(FromPlain, Value);
}
