// The grid's look kept in a text file of name=value lines: colours by their colour name or
// number, booleans "true"/"false", integers, enumerations by member name and fonts as four
// lines (a font name that the line would not give back in the marked form of
// settings_text.h). Loading looks each name up without regard to case and keeps a property whose
// value is missing or unreadable; saving goes through the atomic writer, so a failed save leaves
// the old file.

#include "controles/grid/kav_grid.h"
#include "controles/grid/storage/settings_text.h"
#include "plataforma/base/file_writer.h"
#include "plataforma/base/files.h"
#include "plataforma/base/numbers.h"
#include "plataforma/base/string_list.h"

#include <span>

namespace {

// Each member name sits at the index equal to its enumeration value: Enum writes Members[value]
// and reads a name back as its index, so the value 3 of a TGridLook is written as "glKav" and
// "glkav" reads back as 3.
const char* const kControlStyles[] = {"csClassic", "csFlat",  "csWinXP", "csBorland",
                                      "csKav",     "csGlyph", "csTheme"};
const char* const kLooks[] = {"glStandard", "glSoft", "glClassic", "glKav", "glXP", "glListView"};
const char* const kDisplays[] = {"bdTile", "bdFixed", "bdGradientHorz", "bdGradientVert"};
const char* const kBackGroundCells[] = {"bcNormal", "bcFixed", "bcAll"};
// The Font loop runs s from fsBold to fsStrikeOut and indexes this table with s, so the names
// follow the order of TFontStyle.
const char* const kFontStyles[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

// One pass over the properties, writing each line or reading it back.
class VisualPass {
public:
    // Saving: the lines go to Out.
    explicit VisualPass(std::string& Out) : out_(&Out) {}
    // Loading: the values come from the file's lines.
    explicit VisualPass(const TStringList& In) : in_(&In) {}

    // StringToColor throws EConvertError on text it cannot read; catching it here keeps the
    // property's current colour instead of failing the whole load.
    template <class Set> void Color(const char* Name, TColor Value, Set Setter) {
        Pass(Name, ColorToString(Value), [&](const AnsiString& v) {
            try {
                Setter(StringToColor(v));
            } catch (const EConvertError&) {
            }
        });
    }
    // The text is compared upper-cased, so "True" and "TRUE" both read; anything else, such as "1"
    // or "yes", leaves the property as it was.
    template <class Set> void Bool(const char* Name, bool Value, Set Setter) {
        Pass(Name, Value ? "true" : "false", [&](const AnsiString& v) {
            const AnsiString u = v.UpperCase();
            if (u == "TRUE" || u == "FALSE") Setter(u == "TRUE");
        });
    }
    // When TryStrToInt fails, for example on "12px", the setter is not called and the property
    // keeps its value.
    template <class Set> void Int(const char* Name, int Value, Set Setter) {
        Pass(Name, AnsiString(Value), [&](const AnsiString& v) {
            if (int i; TryStrToInt(v, i)) Setter(i);
        });
    }
    template <class E, class Set>
    void Enum(const char* Name, E Value, std::span<const char* const> Members, Set Setter) {
        // A value past the end of the member table is written as an empty text, which matches no
        // member on loading, so the property is kept.
        const auto i = static_cast<size_t>(Value);
        Pass(Name, i < Members.size() ? Members[i] : "", [&](const AnsiString& v) {
            // The member names differ even upper-cased, so at most one of them matches and the
            // setter runs no more than once.
            for (size_t m = 0; m < Members.size(); ++m)
                if (v.UpperCase() == AnsiString(Members[m]).UpperCase()) Setter(static_cast<E>(m));
        });
    }
    // Writes the four lines Name.Color, Name.Style, Name.Size and Name.Name in that order, each
    // through the same Pass as the other properties.
    void Font(const char* Name, TFont* F) {
        const AnsiString n(Name);
        Color((n + ".Color").c_str(), F->GetColor(), [F](TColor c) { F->SetColor(c); });
        AnsiString styles;
        // The styles are joined with commas in table order; a bold italic font writes
        // "fsBold,fsItalic".
        for (int s = fsBold; s <= fsStrikeOut; ++s)
            if (F->GetStyle().Contains(static_cast<TFontStyle>(s)))
                styles += AnsiString(styles.IsEmpty() ? "" : ",") + kFontStyles[s];
        // Every listed name must be a style. A single unknown name returns before SetStyle, so the
        // font keeps its whole old style set rather than taking part of the list.
        Pass((n + ".Style").c_str(), styles, [F](const AnsiString& v) {
            TStringList names;
            names.SetCommaText(v);
            TFontStyles read;
            for (int i = 0; i < names.GetCount(); ++i) {
                int s = fsBold;
                while (s <= fsStrikeOut &&
                       names.GetStrings(i).UpperCase() != AnsiString(kFontStyles[s]).UpperCase())
                    ++s;
                if (s > fsStrikeOut) return; // a name that is not a style: keep the font's
                read << static_cast<TFontStyle>(s);
            }
            F->SetStyle(read);
        });
        // Only a positive size is applied; a stored 0 or -8 leaves the font's size unchanged.
        Int((n + ".Size").c_str(), F->GetSize(), [F](int v) {
            if (v > 0) F->SetSize(v);
        });
        // A name holding a line break takes the marked form, so the file keeps one line.
        Pass((n + ".Name").c_str(), SettingValue(F->GetName()), [F](const AnsiString& v) {
            // SettingText turns the marked form back into the name; an empty value keeps the
            // font's current name.
            if (!v.IsEmpty()) F->SetName(SettingText(v));
        });
    }

private:
    // Writes Name=Text, or hands the stored text to Read when the name is in the file.
    template <class Read> void Pass(const char* Name, const AnsiString& Text, Read&& ReadIt) {
        // Each constructor sets only one of out_ and in_, so a non-null out_ means this pass is
        // saving.
        if (out_) {
            *out_ += Name;
            *out_ += '=';
            *out_ += Text.str();
            *out_ += '\n';
            return;
        }
        // If a name appears twice, IndexOfName gives the first line; a name that is not in the
        // file leaves the property untouched.
        const int i = in_->IndexOfName(Name);
        if (i < 0) return;
        const AnsiString line = in_->GetStrings(i);
        // The value is everything after the first '=', so later '=' characters stay in it. For
        // "Font.Size=10", Pos gives 10 and the value starts at position 11.
        ReadIt(line.SubString(line.Pos("=") + 1, line.Length()));
    }

    std::string* out_ = nullptr;
    const TStringList* in_ = nullptr;
};

// Every property in the file's order.
void PassVisualProps(TKavStringGrid* g, VisualPass& P) {
// Each macro pairs Get##N with Set##N: VISUAL_COLOR("URLColor", g, URLColor) writes
// g->GetURLColor() and reads back through g->SetURLColor.
#define VISUAL_COLOR(Name, Obj, N) P.Color(Name, Obj->Get##N(), [&](TColor v) { Obj->Set##N(v); })
#define VISUAL_BOOL(Name, Obj, N) P.Bool(Name, Obj->Get##N(), [&](bool v) { Obj->Set##N(v); })
#define VISUAL_INT(Name, Obj, N) P.Int(Name, Obj->Get##N(), [&](int v) { Obj->Set##N(v); })
    // Saving writes the lines in this order. Loading calls the setters in this order too, whatever
    // order the lines have in the file.
    VISUAL_COLOR("Color", g, Color);
    VISUAL_COLOR("HintColor", g, HintColor);
    VISUAL_COLOR("SelectionColor", g, SelectionColor);
    VISUAL_COLOR("SelectionColorTo", g, SelectionColorTo);
    VISUAL_COLOR("SelectionTextColor", g, SelectionTextColor);
    VISUAL_COLOR("URLColor", g, URLColor);
    VISUAL_BOOL("URLShow", g, URLShow);
    VISUAL_COLOR("ScrollColor", g, ScrollColor);
    VISUAL_COLOR("ActiveRowColor", g, ActiveRowColor);
    VISUAL_BOOL("ActiveRowShow", g, ActiveRowShow);
    VISUAL_BOOL("ActiveCellShow", g, ActiveCellShow);
    // The font objects belong to the grid; Font changes them in place through the pointer.
    P.Font("Font", g->GetFont());
    VISUAL_COLOR("ActiveCellColor", g, ActiveCellColor);
    VISUAL_COLOR("ActiveCellColorTo", g, ActiveCellColorTo);
    P.Font("ActiveCellFont", g->GetActiveCellFont());
    P.Font("FixedFont", g->GetFixedFont());
    TBalloonSettings* balloon = g->GetBalloon();
    VISUAL_COLOR("Balloon.BackgroundColor", balloon, BackgroundColor);
    VISUAL_COLOR("Balloon.TextColor", balloon, TextColor);
    // The transparency is stored as uint8_t, so the range check keeps an out-of-range value, such
    // as 300, from being cast down to 44.
    P.Int("Balloon.Transparency", balloon->GetTransparency(), [&](int v) {
        if (v >= 0 && v <= 255) balloon->SetTransparency(static_cast<uint8_t>(v));
    });
    TBands* bands = g->GetBands();
    VISUAL_COLOR("Bands.PrimaryColor", bands, PrimaryColor);
    VISUAL_COLOR("Bands.SecondaryColor", bands, SecondaryColor);
    VISUAL_BOOL("Bands.Active", bands, Active);
    TSortSettings* sort = g->GetSortSettings();
    VISUAL_COLOR("SortSettings.IndexColor", sort, IndexColor);
    TFloatingFooter* footer = g->GetFloatingFooter();
    VISUAL_COLOR("FloatingFooter.Color", footer, Color);
    TControlLook* look = g->GetControlLook();
    VISUAL_INT("ControlLook.CheckSize", look, CheckSize);
    VISUAL_COLOR("ControlLook.Color", look, Color);
    VISUAL_COLOR("ControlLook.CommentColor", look, CommentColor);
    P.Enum("ControlLook.ControlStyle", look->GetControlStyle(), kControlStyles,
           [&](TGridControlStyle v) { look->SetControlStyle(v); });
    VISUAL_COLOR("ControlLook.FixedGradientFrom", look, FixedGradientFrom);
    VISUAL_COLOR("ControlLook.FixedGradientTo", look, FixedGradientTo);
    VISUAL_INT("ControlLook.RadioSize", look, RadioSize);
    VISUAL_BOOL("ControlLook.FlatButton", look, FlatButton);
    VISUAL_COLOR("ControlLook.ProgressBorderColor", look, ProgressBorderColor);
    VISUAL_BOOL("ControlLook.ProgressXP", look, ProgressXP);
    P.Enum("Look", g->GetLook(), kLooks, [&](TGridLook v) { g->SetLook(v); });
    TSearchFooter* search = g->GetSearchFooter();
    VISUAL_COLOR("SearchFooter.Color", search, Color);
    VISUAL_COLOR("SearchFooter.ColorTo", search, ColorTo);
    VISUAL_COLOR("GridLineColor", g, GridLineColor);
    TGrouping* grouping = g->GetGrouping();
    VISUAL_COLOR("Grouping.HeaderColor", grouping, HeaderColor);
    VISUAL_COLOR("Grouping.HeaderColorTo", grouping, HeaderColorTo);
    VISUAL_COLOR("Grouping.HeaderTextColor", grouping, HeaderTextColor);
    VISUAL_BOOL("Grouping.HeaderUnderline", grouping, HeaderUnderline);
    VISUAL_COLOR("Grouping.HeaderLineColor", grouping, HeaderLineColor);
    VISUAL_INT("Grouping.HeaderLineWidth", grouping, HeaderLineWidth);
    VISUAL_COLOR("Grouping.SummaryColor", grouping, SummaryColor);
    VISUAL_COLOR("Grouping.SummaryColorTo", grouping, SummaryColorTo);
    VISUAL_COLOR("Grouping.SummaryTextColor", grouping, SummaryTextColor);
    VISUAL_BOOL("Grouping.SummaryLine", grouping, SummaryLine);
    VISUAL_COLOR("Grouping.SummaryLineColor", grouping, SummaryLineColor);
    VISUAL_INT("Grouping.SummaryLineWidth", grouping, SummaryLineWidth);
    TBackGround* background = g->GetBackGround();
    VISUAL_INT("BackGround.Top", background, Top);
    VISUAL_INT("BackGround.Left", background, Left);
    P.Enum("BackGround.Display", background->GetDisplay(), kDisplays,
           [&](TBackGroundDisplay v) { background->SetDisplay(v); });
    P.Enum("BackGround.Cells", background->GetCells(), kBackGroundCells,
           [&](TBackGroundCells v) { background->SetCells(v); });
    VISUAL_COLOR("BackGround.Color", background, Color);
    VISUAL_COLOR("BackGround.ColorTo", background, ColorTo);
#undef VISUAL_COLOR
#undef VISUAL_BOOL
#undef VISUAL_INT
}

} // namespace

// The whole text is built in memory before the file is opened, so an error while reading the
// grid's properties leaves the file as it was.
void TKavStringGrid::SaveVisualProps(const AnsiString& FileName) {
    std::string text;
    VisualPass paso(text);
    PassVisualProps(this, paso);
    FileWriter w;
    if (!w.Open(FileName, FileWriter::Mode::Text)) throw EKavGridError("Cannot Create " + FileName);
    w.Write(text.data(), text.size());
    // Commit is the step that puts the new file in place; when it fails the error names the file,
    // just as a failed Open does.
    if (!w.Commit()) throw EKavGridError("Cannot Create " + FileName);
}

// An unreadable file throws before any setter has run, so the grid's look does not change.
void TKavStringGrid::LoadVisualProps(const AnsiString& FileName) {
    std::string data;
    if (!ReadWholeFile(FileName, data)) throw EKavGridError("Cannot open file " + FileName);
    TStringList lines;
    // SetText splits the data into lines. A line with no '=' never matches a name, and a name in
    // the file that no property uses is ignored.
    lines.SetText(AnsiString(data));
    VisualPass paso(lines);
    PassVisualProps(this, paso);
    // The setters run one by one, and this repaint comes once, after all of them.
    Invalidate();
}
