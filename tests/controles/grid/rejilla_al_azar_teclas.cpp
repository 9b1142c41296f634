// The random run's keys and editors as the user meets them: an editor of any kind opened on a
// cell by F2, a typed key or a click, a value typed or chosen in it, another operation of the
// catalogue run while it is open, and an end by a key, a click on another cell or the focus
// leaving; keys that move the current cell, copy, cut and paste, insert and delete rows and
// start an edit by typing, each under options drawn for the step; the view scrolled and the
// current cell moved by the program.

#include "tests/controles/grid/rejilla_al_azar.h"

#include "controles/comun/text_utils.h"
#include "controles/grid/editing/grid_editors.h"
#include "plataforma/base/date_time_text.h"
#include "plataforma/base/dates.h"
#include "plataforma/base/rich_text.h"
#include "plataforma/gui/kernel/messages.h"
#include "tests/controles/grid/editores_prueba.h"

namespace rejilla_al_azar {

namespace {

// How an edit ends.
enum Fin {
    kIntro,
    kEscape,
    kTab,
    kTabAtras,
    kArriba,
    kAbajo,
    kIzquierda,
    kDerecha,
    kRePag,
    kAvPag,
    kFinTecla,
    kClic,  // on another cell
    kFoco,  // to another control
    kFines, // how many
};
constexpr WORD kTeclaDeFin[] = {VK_RETURN, VK_ESCAPE, VK_TAB,   VK_TAB,  VK_UP, VK_DOWN,
                                VK_LEFT,   VK_RIGHT,  VK_PRIOR, VK_NEXT, VK_END};

// An editor kind: how it takes a value and which keys leave it.
struct Clase {
    TEditorType tipo;
    const char* nombre;
    // The text editor writes its cell as it types; a control writes it when it is left.
    bool alTeclear;
    // An edit that writes records the change for undo (the wide texts, the date picker and
    // a program's editor write as they hide, unrecorded).
    bool registra;
    // A typed key that opens it reaches it as its first character.
    bool arranque;
    // The keys that leave it (beside a click on another cell and the focus leaving).
    std::vector<int> fines;
};

const std::vector<Clase>& Clases() {
    static const std::vector<int> texto = {kIntro, kEscape, kTab, kTabAtras, kArriba, kAbajo};
    static const std::vector<Clase> clases = {
        {edNormal, "text", true, true, true, texto},
        {edNumeric, "numeric", true, true, true, texto},
        {edPositiveNumeric, "positive numeric", true, true, true, texto},
        {edUpperCase, "upper case", true, true, true, texto},
        {edLowerCase, "lower case", true, true, true, texto},
        {edCapital, "capital", true, true, true, texto},
        {edPassword, "password", true, true, true, texto},
        {edNormal, "mask", true, true, false, texto},
        {edComboEdit,
         "combo",
         false,
         true,
         false,
         {kIntro, kEscape, kTab, kTabAtras, kRePag, kAvPag, kFinTecla, kArriba, kAbajo}},
        {edComboList,
         "list",
         false,
         true,
         false,
         {kIntro, kEscape, kTab, kTabAtras, kIzquierda, kDerecha}},
        {edSpinEdit, "spin", false, true, true, texto},
        {edEditBtn,
         "edit button",
         false,
         true,
         true,
         {kIntro, kEscape, kTab, kTabAtras, kRePag, kAvPag, kArriba, kAbajo}},
        {edNumericEditBtn,
         "numeric edit button",
         false,
         true,
         true,
         {kIntro, kEscape, kTab, kTabAtras, kRePag, kAvPag, kArriba, kAbajo}},
        {edUnitEditBtn,
         "unit edit button",
         false,
         true,
         true,
         {kIntro, kEscape, kTab, kTabAtras, kRePag, kAvPag, kArriba, kAbajo}},
        {edCheckBox,
         "check box",
         false,
         false,
         false,
         {kIntro, kRePag, kAvPag, kFinTecla, kArriba, kAbajo, kIzquierda, kDerecha}},
        {edButton, "button", false, false, false, {kEscape, kArriba, kAbajo, kIzquierda, kDerecha}},
        {edDateEdit,
         "date",
         false,
         false,
         false,
         {kIntro, kEscape, kTab, kTabAtras, kRePag, kAvPag, kFinTecla}},
        {edUniEdit, "wide edit", false, false, true, texto},
        {edUniEditBtn, "wide edit button", false, false, true, texto},
        {edUniMemo, "wide memo", false, false, true, {kEscape, kTab, kTabAtras}},
        {edUniComboEdit,
         "wide combo",
         false,
         false,
         false,
         {kIntro, kEscape, kTab, kTabAtras, kRePag, kAvPag, kFinTecla, kArriba, kAbajo}},
        // (Up and Down stay in the rich text while the grid wraps words, as it does here)
        {edRichEdit, "rich text", false, false, true, {kEscape}},
        {edCustom,
         "program's editor",
         false,
         false,
         true,
         {kIntro, kEscape, kTab, kTabAtras, kRePag, kAvPag, kFinTecla, kArriba, kAbajo, kIzquierda,
          kDerecha}},
        {edNone, "none", false, false, false, {}},
        {edDataCheckBox, "data check box", false, false, false, {}},
    };
    return clases;
}

// The items of the run's lists: texts of the cells' shape, so that a cell may hold one.
const char* const kElementos[] = {"a1", "b2", "c3"};

// The run's texts start with a letter (or are empty): none reads as a number or a date,
// which sorts and filters compare otherwise, nor is wide.
bool DeLaForma(const std::string& T) {
    return T.empty() || std::isalpha(static_cast<unsigned char>(T[0]));
}

// The operations a control's pending value must not meet: they read the cells, and where in
// their course the value lands is the grid's business.
const std::set<std::string>& Lectoras() {
    static const std::set<std::string> v = {
        "QSort", "QSort SingleColumn", "SetFilterActive", "Group", "UnGroup", "MergeColumnCells",
        "CopyRows", "Transfer", "CutToClipboard", "Assign",
        // the statistics and the saves read the cells as they stand (runs {224u, ...} and
        // {54u, ...}: a list's or an edit button's value not yet in its cell); the load saves
        // the grid first
        "Statistics", "SaveReadBack", "LoadInto",
        // and so do the other sorts, the group sums and the selection's text
        "QSortIndexed", "QSort options", "header click sort", "QSortGroup", "GroupSum",
        "SelectedText"};
    return v;
}

} // namespace

void RejillaAlAzar::PasosDeTeclas() {
    const auto siempre = [] { return true; };
    // A shown cell in view that the pointer can click, other than the edited one and the
    // current one: its display column and row, or (-1, -1). A press on a block lands on its
    // first cell, and column 0 of a grouped grid takes no press (it holds the node glyphs):
    // no cell of a block that starts there is one to click.
    const auto OtraCelda = [this](int Fila, int Col) {
        const std::vector<int> cols = m.MostradasCol(), filas = m.Mostradas();
        const TRect cliente = g->GetClientRect();
        std::vector<TPoint> v;
        for (int d = 1; d < static_cast<int>(filas.size()); ++d)
            for (int c = m.ConNodos() || m.grupo.columna >= 0 ? 1 : 0;
                 c < static_cast<int>(cols.size()); ++c) {
                const int f = m.filas[filas[d]].id, x = m.columnas[cols[c]].id;
                const TRect r = g->CellRect(c, d);
                const auto base = m.Base(f, x);
                if (base == std::make_pair(Fila, Col) || m.ConControl(f, x) ||
                    (m.grupo.columna >= 0 && m.IndiceCol(base.second) == cols.front()) ||
                    (c == g->GetCol() && d == g->GetRow()) || r.Width() < 12 || r.Height() < 12 ||
                    r.Left < cliente.Left || r.Right > cliente.Right || r.Top < cliente.Top ||
                    r.Bottom > cliente.Bottom)
                    continue;
                v.push_back(TPoint(c, d));
            }
        if (v.empty()) return TPoint(-1, -1);
        return v[static_cast<size_t>(Azar(0, static_cast<int>(v.size()) - 1))];
    };
    // The current cell after a key is a shown normal cell that no block covers; column 0 of a
    // grid with nodes is never current.
    const auto CeldaActualValida = [this] {
        const int c = g->GetCol(), d = g->GetRow();
        if (d < 1 || d >= g->GetRowCount() || c < 0 || c >= g->GetColCount() ||
            (c == 0 && m.Nodos() > 0))
            throw std::runtime_error("the current cell " + Args(c, d) + " is no normal cell");
        const auto [fila, col] =
            m.Base(m.filas[m.Mostradas()[d]].id, m.columnas[m.MostradasCol()[c]].id);
        // (a block whose first row or column is hidden shows at its first shown ones)
        const int bd = m.FilaMostrada(fila), bx = m.IndiceCol(col);
        if (bd < 0 || m.columnas[bx].oculta) return;
        const std::vector<int> cols = m.MostradasCol();
        const int bc = static_cast<int>(std::find(cols.begin(), cols.end(), bx) - cols.begin());
        if (TPoint(c, d) != TPoint(bc, bd))
            throw std::runtime_error("the current cell " + Args(c, d) +
                                     " is covered by the block at " + Args(bc, bd));
    };

    // A value of another shape than the run's (a number, a date, a wide text) that an edit left
    // in its cell (row and column identities) is checked there; then the program writes it back
    // in the run's shape (a wide text as the narrow text Estrecho, another after an "n"), and
    // the history starts afresh: an undo or a redo would bring the other shape back.
    const auto DeVueltaALaForma = [this](int Fila, int Col, const std::string& Valor,
                                         const std::string& Estrecho) {
        const int x = m.IndiceCol(Col), r = m.IndiceFila(Fila);
        TStrings* oculta = g->HiddenRow(r);
        const std::string es =
            (oculta ? oculta->GetStrings(x) : g->GetCells(x, m.FilaMostrada(Fila))).str();
        if (m.Texto(Fila, Col) == Valor && es != Valor)
            throw std::runtime_error("the cell holds '" + Legible(es) + "', not '" +
                                     Legible(Valor) + "'");
        const std::string nuevo = IsWideStr(AnsiString(Valor.c_str())) ? Estrecho : "n" + Valor;
        if (oculta)
            oculta->SetStrings(x, nuevo.c_str());
        else
            g->SetCells(x, m.FilaMostrada(Fila), nuevo.c_str());
        m.PonerTexto(Fila, Col, nuevo);
        deshacer.Reset();
        m.cambios.clear();
        m.posicion = 0;
    };

    const std::vector<Paso> estos = {
        // An editor of a kind drawn, opened on a shown cell by F2, a typed key or a click on the
        // current cell, a value typed or chosen in it, another operation run while it is open,
        // then an end drawn among the keys that leave that kind, a click on another cell and
        // the focus leaving. What it took lands in its own cell wherever that went (nowhere
        // when it went): as typed for the text editor, which writes while it types and gives
        // the text back on Escape; at the end for a control, Escape writing nothing. A change
        // is recorded for undo by the kinds that validate. A control's value is in its cell
        // before an operation that writes cells (an operation that takes the open cell ends
        // its edit first); operations that read the cells are left out while a control is
        // open (where in their course the pending value lands is not said), and while a text
        // of another shape than the run's is in the cell.
        {"editor of a kind", siempre,
         [&, OtraCelda, DeVueltaALaForma] {
             const std::vector<Clase>& clases = Clases();
             const Clase& k =
                 clases[static_cast<size_t>(Azar(0, static_cast<int>(clases.size()) - 1))];
             const auto [c, d, fila, col, antes, letra] = AEditar();
             const int abrir = Azar(0, 2), tabs = Azar(0, 1);
             arg = std::string(" ") + k.nombre + Args(c, d) + " open " + std::to_string(abrir);
             if (m.ConControl(fila, col)) return;
             // A wide text opens the grid's own wide editor, whatever kind the cell asks for
             // (runs {1858u, {{"SetRowCountEx", {0}}, {"SetCells hostile", {0, 0, 3}},
             // {"editor of a kind", {0, ...}}}} and {2301u, ...}): left to "open editor"'s rule.
             if (antes.compare(0, 2, "|\\") == 0) return;
             // (a typed key opens a kind that takes no start character with nothing typed:
             // that is F2's road)
             if (abrir == 1 && !k.arranque) return;
             const bool mascara = std::string(k.nombre) == "mask";
             // The kind for the edited cell alone, by its identities in the grid.
             const int dBase = m.FilaMostrada(fila), xBase = m.IndiceCol(col);
             if (dBase < 0) return;
             const TGridRowId filaId = g->GetRowId(dBase);
             const TGridColId colId = g->GetColId(TRealCol(xBase));
             const auto suya = [this, filaId, colId](int C, int R) {
                 return R >= 0 && R < g->GetRowCount() && g->GetRowId(R) == filaId &&
                        g->GetColId(TRealCol(C)) == colId;
             };
             g->OnGetEditorType = [suya, tipo = k.tipo](TObject*, int C, int R, TEditorType& e) {
                 if (suya(C, R)) e = tipo;
             };
             // (the mask is asked for by the grid's column as shown, as the base grid asks)
             if (mascara)
                 g->OnGetEditMask = [this, suya](TObject*, int C, int R, AnsiString& e) {
                     if (suya(g->RemapCol(C), R)) e = "L0;1;_";
                 };
             if (k.tipo == edCustom && !g->GetEditLink())
                 g->SetEditLink(new EnlaceEdit(ventana.get()));
             g->ClearComboString();
             for (const char* e : kElementos)
                 g->AddComboString(e);
             const auto opciones = g->GetOptions();
             {
                 auto o = opciones;
                 if (tabs)
                     o << goTabs;
                 else
                     o >> goTabs;
                 g->SetOptions(o);
             }
             g->GetMouseActions()->SetDisjunctRowSelect(false);
             g->GetMouseActions()->SetDisjunctColSelect(false);
             struct Restaurar {
                 Rejilla* r;
                 decltype(opciones) o;
                 ~Restaurar() {
                     r->OnGetEditorType = nullptr;
                     r->OnGetEditMask = nullptr;
                     r->SetOptions(o);
                     r->GetMouseActions()->SetDisjunctRowSelect(true);
                     r->GetMouseActions()->SetDisjunctColSelect(true);
                 }
             } restaurar{g, opciones};

             // The value: what is typed (or chosen) and what the cell then holds.
             std::string tecleo, valor;
             const auto letras = [&](int N, bool Digitos) {
                 std::string t;
                 for (int i = 0; i < N; ++i)
                     t += Digitos ? static_cast<char>('1' + Azar(0, 8))
                                  : static_cast<char>('a' + Azar(0, 3));
                 return t;
             };
             const int n = Azar(1, 2);
             std::optional<int> elegido; // a list's item
             std::optional<TDateTime> fecha;
             switch (k.tipo) {
             case edNumeric:
             case edPositiveNumeric:
             case edSpinEdit:
             case edNumericEditBtn:
             case edUnitEditBtn:
                 tecleo = letras(k.tipo == edSpinEdit ? 1 : n, true);
                 break;
             case edUpperCase:
             case edCapital:
                 tecleo = letras(n, false);
                 break;
             case edLowerCase:
                 tecleo = letras(n, false);
                 for (char& x : tecleo)
                     x = static_cast<char>(x - 'a' + 'A');
                 break;
             case edComboList: {
                 // Down, some times, from the cell's item (none: the first).
                 const int veces = Azar(0, 2);
                 int i = 0;
                 for (int e = 0; e < 3; ++e)
                     if (antes == kElementos[e]) i = e;
                 elegido = std::min(i + veces, 2);
                 tecleo = std::to_string(veces);
                 break;
             }
             case edDateEdit:
                 fecha = EncodeDate(2020 + Azar(0, 5), Azar(1, 12), Azar(1, 28));
                 break;
             default:
                 tecleo = mascara ? letras(1, false) + letras(1, true) : letras(n, false);
             }
             switch (k.tipo) {
             case edNormal:
             case edPassword:
             case edNumeric:
             case edPositiveNumeric:
                 // F2 and the click go to the text's end first; a typed key replaces it.
                 valor = abrir == 1 ? tecleo : antes + tecleo;
                 if (mascara) valor = tecleo; // typed over from the start
                 break;
             case edUpperCase:
             case edCapital:
             case edLowerCase: {
                 std::string t = tecleo;
                 for (char& x : t)
                     x = k.tipo == edLowerCase ? static_cast<char>(std::tolower(x))
                                               : static_cast<char>(std::toupper(x));
                 valor = abrir == 1 ? t : antes + t;
                 break;
             }
             case edComboEdit:
             case edSpinEdit:
             case edEditBtn:
             case edNumericEditBtn:
                 valor = tecleo; // they open with their text selected
                 break;
             case edUnitEditBtn: {
                 // The value part typed over, the unit kept.
                 std::string unidad;
                 for (char x : antes)
                     if (!std::isdigit(static_cast<unsigned char>(x)) && x != ',' && x != '-' &&
                         x != '.')
                         unidad += x;
                 valor = tecleo + unidad;
                 break;
             }
             case edComboList:
                 valor = kElementos[*elegido];
                 break;
             case edDateEdit:
                 valor = DateToStr(*fecha).str();
                 break;
             case edUniEdit:
             case edUniEditBtn:
             case edUniMemo:
             case edUniComboEdit:
                 // They open with their text selected (EditSelectAll): typing replaces it.
                 valor = EncodeWideStr(WideString(AnsiString(tecleo.c_str()))).str();
                 if (IsWideStr(AnsiString(antes.c_str()))) return; // (the run's texts are narrow)
                 break;
             case edRichEdit:
             case edCustom:
                 valor = tecleo; // they open with their text selected
                 break;
             default:
                 valor = antes; // nothing is written
             }

             // Opened the way drawn.
             std::string resto = tecleo; // what is left to type
             g->SetCol(c);
             g->SetRow(d);
             g->SelectBaseCell();
             g->SetFocus();
             if (abrir == 0) {
                 SimulateKeyStroke(VK_F2, {}, g);
             } else if (abrir == 1) {
                 SimulateTyping(tecleo.substr(0, 1).c_str(), g);
                 resto = tecleo.substr(1);
             } else {
                 const TRect r = g->CellRect(g->GetCol(), g->GetRow());
                 // (column 0 of a grouped grid takes no press: it holds the node glyphs)
                 if (r.Width() < 12 || r.Height() < 12 ||
                     (g->GetCol() == 0 && (m.ConNodos() || m.grupo.columna >= 0)))
                     return;
                 SimulateClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
                 // A block made current by the program is selected whole by the first click
                 // (the base cell alone was), which the second finds current.
                 if (!EditorAbierto(g) && m.BloqueDe(fila, col))
                     SimulateClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
             }
             TWinControl* e = EditorAbierto(g);
             const bool ninguno = k.tipo == edNone || k.tipo == edDataCheckBox;
             if (ninguno) {
                 if (e) throw std::runtime_error("an editor opened on a cell of no editor");
                 return;
             }
             if (!e) throw std::runtime_error("no editor opened");
             // The value typed or chosen.
             switch (k.tipo) {
             case edNormal:
             case edPassword:
             case edNumeric:
             case edPositiveNumeric:
             case edUpperCase:
             case edCapital:
             case edLowerCase:
                 if (abrir != 1) SimulateKeyStroke(mascara ? VK_HOME : VK_END, {}, e);
                 SimulateTyping(resto.c_str(), e);
                 break;
             case edComboList:
                 for (int i = 0; i < std::stoi(tecleo); ++i)
                     SimulateKeyStroke(VK_DOWN, {}, e);
                 break;
             case edDateEdit:
                 g->GetEditorControls().DatePicker()->SetDate(*fecha);
                 break;
             case edCheckBox:
                 SimulateKeyStroke(VK_SPACE, {}, e);
                 break;
             case edButton:
                 break;
             default:
                 SimulateTyping(resto.c_str(), e);
             }
             // The model holds the value from here: the text editor writes as it types, and a
             // control's value is in its cell before any operation below can meet it.
             m.PonerTexto(fila, col, valor);
             const bool rico = k.tipo == edRichEdit;

             // Another operation while it is open: one of the catalogue's (by name, those
             // there were when this step was written first, then any).
             static const char* const durante[] = {"InsertRows",
                                                   "RemoveRows",
                                                   "MoveRow",
                                                   "SwapRows",
                                                   "HideRow",
                                                   "UnHideRow",
                                                   "InsertCols",
                                                   "SetColCount",
                                                   "RemoveCols",
                                                   "MoveColumn",
                                                   "SwapColumns",
                                                   "HideColumn",
                                                   "UnHideColumn",
                                                   "SetColumnOrder",
                                                   "ResetColumnOrder",
                                                   "SetRowCountEx",
                                                   "SetColCountEx",
                                                   "QSort",
                                                   "QSort SingleColumn",
                                                   "SetCells",
                                                   "PasteText",
                                                   "Undo",
                                                   "Redo",
                                                   "SetRowSelect",
                                                   "SetColSelect",
                                                   "SetRowModified",
                                                   "SetRowHeights",
                                                   "SetColWidths",
                                                   "header",
                                                   "SetColors",
                                                   "SetColumnHeaders",
                                                   "MergeCells",
                                                   "SplitCells",
                                                   "MergeColumnCells",
                                                   "SetCellControls",
                                                   "SetCellControls nil",
                                                   "MergeCells header",
                                                   "AddNode",
                                                   "ContractNode",
                                                   "ExpandNode",
                                                   "RemoveNode",
                                                   "ExpandAll",
                                                   "InsertChildRow",
                                                   "RemoveChildRow",
                                                   "SetFilterActive",
                                                   "ContractAll",
                                                   "ClearRect",
                                                   "ClearRows",
                                                   "ClearNormalCols",
                                                   "ClearNormalCells",
                                                   "CutToClipboard",
                                                   "ClearSelection",
                                                   "CopyRows",
                                                   "DropRowsBySelection",
                                                   "Transfer",
                                                   "Assign",
                                                   "second grid",
                                                   "scroll"};
             const int nDurante = static_cast<int>(std::size(durante));
             const int o = Azar(0, nDurante + static_cast<int>(pasos.size()) - 1);
             const std::string cambio =
                 o < nDurante ? durante[o] : pasos[static_cast<size_t>(o - nDurante)].nombre;
             // Not itself nor the other steps that open editors or press keys; the drags
             // press the mouse on the grid, which ends the edit as the click on another cell
             // does; Assign and a load start the history afresh, before or after the edit
             // they end (run {4216u, ...}).
             static const std::set<std::string> fuera = {
                 "editor of a kind", "open editor", "editor",   "edit read-only", "key",
                 "DragCells",        "DropText",    "DragRows", "DragColumn",     "Assign",
                 "LoadInto"};
             const int fin = Azar(0, kFines - 1);
             arg += " " + cambio;
             const bool deshace = cambio == "Undo" || cambio == "Redo";
             bool cerrado = false; // the edit ended by the operation
             // (a rich text ends into its cell as rich text, which SubGroup's own check of
             // the records reads: run {8791u, ...})
             if (!fuera.contains(cambio) &&
                 ((k.alTeclear && DeLaForma(valor)) || !Lectoras().contains(cambio)) &&
                 (!rico || cambio != "SubGroup")) {
                 const Paso* p = nullptr;
                 for (const Paso& q : pasos)
                     if (q.nombre == cambio) p = &q;
                 // Undo and redo end the edit first: it is recorded before they run.
                 if (deshace && k.registra && valor != antes) {
                     m.cambios.push_back({fila, col, antes, valor});
                     m.posicion = m.cambios.size();
                 }
                 const std::string a = arg;
                 arg.clear();
                 // (the operation meets the grid with the run's disjunct selections)
                 g->GetMouseActions()->SetDisjunctRowSelect(true);
                 g->GetMouseActions()->SetDisjunctColSelect(true);
                 if (p && p->puede() && FilasMostradas() >= 2) p->hacer();
                 g->GetMouseActions()->SetDisjunctRowSelect(false);
                 g->GetMouseActions()->SetDisjunctColSelect(false);
                 arg = a + arg;
                 cerrado = !EditorAbierto(g);
                 if (deshace && !cerrado) throw std::runtime_error("the edit outlived " + cambio);
             }
             arg += " end " + std::to_string(fin);
             e = EditorAbierto(g);
             EditorSobreSuCelda(e, fila, col);
             const bool sigue = m.HayFila(fila) && m.HayColumna(col);
             if (e) {
                 bool sale = fin == kClic || fin == kFoco ||
                             std::find(k.fines.begin(), k.fines.end(), fin) != k.fines.end();
                 if ((fin == kTab || fin == kTabAtras) && !tabs) sale = false;
                 // A program's editor is not told that the focus left it.
                 if (fin == kFoco && k.tipo == edCustom) sale = false;
                 TPoint otra(-1, -1);
                 if (fin == kClic) otra = OtraCelda(fila, col);
                 if (otra.x < 0 && fin == kClic) sale = false;
                 const int f = sale ? fin : k.fines.empty() ? static_cast<int>(kFoco) : k.fines[0];
                 if (f == kClic) {
                     const TRect r = g->CellRect(otra.x, otra.y);
                     SimulateClick(g, r.Left + 5, r.Top + 5);
                 } else if (f == kFoco) {
                     g2->SetFocus();
                 } else {
                     SimulateKeyStroke(kTeclaDeFin[f],
                                       f == kTabAtras ? TShiftState{ssShift} : TShiftState{}, e);
                 }
                 // A key that would move past the grid's edge leaves nothing to move to: the
                 // edit stays open, and the focus leaving ends it (Return a program's editor).
                 const bool borde = f >= kArriba && f <= kFinTecla;
                 if (TWinControl* x = EditorAbierto(g); x && borde) {
                     if (k.tipo == edCustom)
                         SimulateKeyStroke(VK_RETURN, {}, x);
                     else
                         g2->SetFocus();
                 }
                 // Return from the check box goes on to the next cell and opens its editor
                 // (which is left with nothing typed).
                 if (TWinControl* x = EditorAbierto(g); x && k.tipo == edCheckBox && f == kIntro)
                     SimulateKeyStroke(VK_ESCAPE, {}, x);
                 if (EditorAbierto(g))
                     throw std::runtime_error("the end " + std::to_string(f) +
                                              " left the editor open");
                 g->SetFocus();
                 if (f == kEscape) {
                     if (sigue) m.PonerTexto(fila, col, antes);
                     return; // nothing recorded
                 }
             } else if (cerrado && !k.alTeclear && m.Cortada(col)) {
                 // A count cut that takes the cell closes a control unwritten.
                 m.PonerTexto(fila, col, antes);
             }
             // A count cut that takes the cell closes the edit unrecorded (the text editor's
             // cut cell keeps what was typed).
             if (m.Cortada(col)) return;
             if (rico && sigue) {
                 // The cell holds the rich text of what was typed: its plain text is the
                 // model's, and how it is written is the rich text's own business. The program
                 // then writes the plain text back (a rich text is of another shape than the
                 // run's; whether its edit is recorded for undo is not said: the history starts
                 // afresh). An operation that wrote the cell meanwhile left its own text there,
                 // which the model holds already.
                 if (m.Texto(fila, col) == valor) {
                     const int x = m.IndiceCol(col), r = m.IndiceFila(fila);
                     const AnsiString es = m.filas[r].Oculta()
                                               ? g->HiddenRow(r)->GetStrings(x)
                                               : g->GetCells(x, m.FilaMostrada(fila));
                     TRichDocument doc;
                     if (!ReadRtf(es, doc) || doc.PlainText().str() != valor)
                         throw std::runtime_error("the rich text's cell holds '" + es.str() +
                                                  "', not '" + valor + "'");
                     if (TStrings* oculta = g->HiddenRow(r))
                         oculta->SetStrings(x, valor.c_str());
                     else
                         g->SetCells(x, m.FilaMostrada(fila), valor.c_str());
                 }
                 deshacer.Reset();
                 m.cambios.clear();
                 m.posicion = 0;
                 return;
             }
             if (k.registra && valor != antes && !deshace) { // (undo and redo: recorded first)
                 m.cambios.push_back({fila, col, antes, valor});
                 m.posicion = m.cambios.size();
             }
             // (a wide text is the narrow text typed)
             if (!DeLaForma(valor) && sigue) DeVueltaALaForma(fila, col, valor, tecleo);
         }},
        // A key pressed on the grid from a shown cell, under navigation options drawn for the
        // step (each restored after it; the disjunct selections are off meanwhile). The moves
        // end on a shown normal cell no block covers; in a grid without blocks or nodes, and
        // with no editor shown, each lands where its key says. The clipboard keys (with
        // AllowClipboardShortCuts) copy or cut the current cell and paste it on another: the
        // text lands there, and a cut empties the source (its colour stays); without them they
        // do nothing. Insert and Delete insert (before or after the current row) and delete
        // rows with AllowInsertRow and AllowDeleteRow, and do nothing else. A typed key starts
        // the text editor with it in place of the cell's text; Return keeps what was typed,
        // recorded for undo (on a wide text the wide editor starts, unrecorded). (Rows by key
        // and the clipboard keys only where the model follows them simply: every row shown, no
        // nodes, no blocks on the cells.)
        {"key", siempre,
         [&, CeldaActualValida, DeVueltaALaForma] {
             const int homeEnd = Azar(0, 1), tabAbajo = Azar(0, 1), tabs = Azar(0, 1),
                       filaSel = Azar(0, 3) == 3, siempreEditor = Azar(0, 3) == 3,
                       atajos = Azar(0, 1), insertar = Azar(0, 1), borrar = Azar(0, 1),
                       despues = Azar(0, 1);
             const int primera = m.Nodos() > 0 ? 1 : 0;
             const int c0 = Azar(primera, g->GetColCount() - 1), d0 = FilaNormal();
             const int tecla = Azar(0, 16);
             arg = Args(c0, d0) + " key " + std::to_string(tecla);
             if (primera >= g->GetColCount()) return;
             // Left out for now: a grid with nodes whose first shown column (their glyphs'
             // column, never current) lies in a block, as when real column 0 is hidden: the
             // block's base cannot be current, and the current cell stays on a cell the block
             // covers (run {1237u, {{"RemoveCols", {0}}, {"HideColumn", {2}}, {"InsertCols",
             // {3, 0}}, {"HideColumn", {0}}, {"Group", {1, 0}}, {"MergeCells", {2, 2, 2, 0}},
             // {"key", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2}}}}).
             if (m.Nodos() > 0 && !m.MostradasCol().empty()) {
                 const int glifos = m.columnas[m.MostradasCol()[0]].id;
                 for (const Modelo::Bloque& b : m.bloques)
                     if (std::find(b.cols.begin(), b.cols.end(), glifos) != b.cols.end()) return;
             }
             TNavigation* nav = g->GetNavigation();
             const auto opciones = g->GetOptions();
             auto nuevas = opciones;
             nuevas >> goTabs >> goRowSelect >> goAlwaysShowEditor;
             if (tabs) nuevas << goTabs;
             if (filaSel) nuevas << goRowSelect;
             if (siempreEditor) nuevas << goAlwaysShowEditor;
             struct Restaurar {
                 Rejilla* r;
                 decltype(opciones) o;
                 ~Restaurar() {
                     TNavigation* n = r->GetNavigation();
                     n->SetHomeEndKey(heFirstLastColumn);
                     n->SetTabAdvanceDirection(adLeftRight);
                     n->SetAllowClipboardShortCuts(false);
                     n->SetAllowInsertRow(false);
                     n->SetAllowDeleteRow(false);
                     n->SetInsertPosition(pInsertBefore);
                     r->SetOptions(o);
                     r->GetMouseActions()->SetDisjunctRowSelect(true);
                     r->GetMouseActions()->SetDisjunctColSelect(true);
                     // An editor goAlwaysShowEditor kept open with nothing typed is left.
                     if (TWinControl* x = EditorAbierto(r)) SimulateKeyStroke(VK_ESCAPE, {}, x);
                 }
             } restaurar{g, opciones};
             g->GetMouseActions()->SetDisjunctRowSelect(false);
             g->GetMouseActions()->SetDisjunctColSelect(false);
             nav->SetHomeEndKey(homeEnd ? heFirstLastRow : heFirstLastColumn);
             nav->SetTabAdvanceDirection(tabAbajo ? adTopBottom : adLeftRight);
             nav->SetAllowClipboardShortCuts(atajos != 0);
             nav->SetAllowInsertRow(insertar != 0);
             nav->SetAllowDeleteRow(borrar != 0);
             nav->SetInsertPosition(despues ? pInsertAfter : pInsertBefore);
             g->SetOptions(nuevas);
             g->SetFocus();
             g->SetCol(c0);
             g->SetRow(d0);
             g->SelectBaseCell();
             const int c = g->GetCol(), d = g->GetRow();
             const int ultCol = g->GetColCount() - 1, ultFila = g->GetRowCount() - 1;
             const auto Id = [this](int C, int D) {
                 return m.Base(m.filas[m.Mostradas()[D]].id, m.columnas[m.MostradasCol()[C]].id);
             };
             const auto [fila, col] = Id(c, d);
             const bool editor = EditorAbierto(g) != nullptr;
             // Rows by key and the clipboard: the grid as the model follows them simply.
             const bool llano = !m.ConNodos() && m.grupo.columna < 0 &&
                                m.Mostradas().size() == m.filas.size() && !filaSel && !editor;
             TPoint debe(-1, -1);
             WORD vk = 0;
             TShiftState shift;
             const bool exacto = m.bloques.empty() && m.Nodos() == 0 && !editor;
             switch (tecla) {
             case 0:
                 vk = VK_UP;
                 debe = TPoint(c, std::max(d - 1, 1));
                 break;
             case 1:
                 vk = VK_DOWN;
                 debe = TPoint(c, std::min(d + 1, ultFila));
                 break;
             case 2:
                 vk = VK_LEFT;
                 if (!filaSel) debe = TPoint(std::max(c - 1, 0), d);
                 break;
             case 3:
                 vk = VK_RIGHT;
                 if (!filaSel) debe = TPoint(std::min(c + 1, ultCol), d);
                 break;
             case 4:
             case 5:
                 vk = tecla == 4 ? VK_PRIOR : VK_NEXT;
                 break;
             case 6:
             case 7:
             case 8:
             case 9: {
                 // By rows Home and End go to the first and last normal row, Ctrl or not.
                 const bool fin = tecla == 7 || tecla == 9, ctrl = tecla >= 8;
                 vk = fin ? VK_END : VK_HOME;
                 if (ctrl) shift = TShiftState{ssCtrl};
                 if (homeEnd)
                     debe = TPoint(c, fin ? ultFila : 1);
                 else if (ctrl && !filaSel)
                     debe = fin ? TPoint(ultCol, ultFila) : TPoint(0, 1);
                 else if (!ctrl)
                     debe = TPoint(fin ? ultCol : 0, d);
                 break;
             }
             case 10:
             case 11: {
                 vk = VK_TAB;
                 const bool atras = tecla == 11;
                 if (atras) shift = TShiftState{ssShift};
                 // (a row-select grid wants no Tab: the focus leaves it)
                 if (!tabs || filaSel) break;
                 if (tabAbajo)
                     debe = !atras ? (d < ultFila  ? TPoint(c, d + 1)
                                      : c < ultCol ? TPoint(c + 1, 1)
                                                   : TPoint(0, 1))
                                   : (d > 1   ? TPoint(c, d - 1)
                                      : c > 0 ? TPoint(c - 1, ultFila)
                                              : TPoint(ultCol, ultFila));
                 else
                     debe = !atras ? (c < ultCol    ? TPoint(c + 1, d)
                                      : d < ultFila ? TPoint(0, d + 1)
                                                    : TPoint(0, 1))
                                   : (c > 0   ? TPoint(c - 1, d)
                                      : d > 1 ? TPoint(ultCol, d - 1)
                                              : TPoint(ultCol, ultFila));
                 break;
             }
             case 12:
             case 13: {
                 // Copied (or cut) and pasted on another cell: each key of its pair drawn.
                 const bool cortar = tecla == 13;
                 const int una = Azar(0, 1), otra = Azar(0, 1);
                 const int c2 = Azar(0, ultCol), d2 = FilaNormal();
                 arg += Args(c2, d2) + Args(una, otra);
                 const auto [fila2, col2] = Id(c2, d2);
                 if (!llano || (c2 == c && d2 == d) || m.BloqueDe(fila, col) ||
                     m.BloqueDe(fila2, col2) || m.ConControl(fila, col) ||
                     m.ConControl(fila2, col2))
                     return;
                 const std::string texto = m.Texto(fila, col);
                 // Left out for now: a read-only cell at either end and a text of another
                 // shape than the run's (which the clipboard's form quotes), whose keys the
                 // model does not follow.
                 if (m.SoloLectura(fila, col) || m.SoloLectura(fila2, col2) || !DeLaForma(texto))
                     return;
                 // Shift+Delete, when it is no clipboard key, deletes the current row with
                 // AllowDeleteRow (and the paste is not tried).
                 if (cortar && una && !atajos && borrar) {
                     if (FilasMostradas() <= 4) return;
                     SimulateKeyStroke(VK_DELETE, {ssShift}, g);
                     m.filas.erase(m.filas.begin() + d);
                     CeldaActualValida();
                     return;
                 }
                 // The keys copy and cut the grid's selection: a range an earlier step left
                 // around the current cell would go whole (run {1921u, ...}), so the current
                 // cell alone is selected first, as a click on it selects it.
                 g->SetSelection({c, d, c, d});
                 if (cortar)
                     SimulateKeyStroke(una ? WORD(VK_DELETE) : WORD('X'), {una ? ssShift : ssCtrl},
                                       g);
                 else
                     SimulateKeyStroke(una ? WORD(VK_INSERT) : WORD('C'), {ssCtrl}, g);
                 g->SetCol(c2);
                 g->SetRow(d2);
                 SimulateKeyStroke(otra ? WORD(VK_INSERT) : WORD('V'), {otra ? ssShift : ssCtrl},
                                   g);
                 if (!atajos) return;
                 if (cortar) m.PonerTexto(fila, col, "");
                 m.PonerTexto(fila2, col2, texto);
                 return;
             }
             case 14:
             case 15: {
                 const bool insert = tecla == 15;
                 if (editor) return;
                 if ((insert ? insertar : borrar) &&
                     (!llano || (insert ? FilasMostradas() >= 14 : FilasMostradas() <= 4)))
                     return;
                 SimulateKeyStroke(insert ? VK_INSERT : VK_DELETE, {}, g);
                 if (insert && insertar) {
                     const int en = std::min(d + despues, static_cast<int>(m.filas.size()));
                     m.filas.insert(m.filas.begin() + en,
                                    m.FilaNueva(g->GetDefaultRowHeight(), false));
                 } else if (!insert && borrar) {
                     m.filas.erase(m.filas.begin() + d);
                 }
                 CeldaActualValida();
                 return;
             }
             default: {
                 // Typed letters (or a blank) that start the text editor, then Return.
                 std::string t = Azar(0, 4) == 0 ? std::string(" ") : TextoAlAzar().substr(0, 1);
                 t += std::string(static_cast<size_t>(Azar(0, 1)), 'x');
                 arg += " '" + t + "'";
                 if (m.ConControl(fila, col)) return;
                 // A read-only cell takes no typed text.
                 const bool lectura = m.SoloLectura(fila, col);
                 // (left out as for the editor held open: a block over a hidden column)
                 for (const Modelo::Bloque& b : m.bloques)
                     for (int id : b.cols)
                         if (m.columnas[m.IndiceCol(id)].oculta) return;
                 SimulateTyping(t.c_str(), g);
                 if (TWinControl* e = EditorAbierto(g)) SimulateKeyStroke(VK_RETURN, {}, e);
                 // Return keeps an editor goAlwaysShowEditor shows open: the focus leaving
                 // ends the edit.
                 if (EditorAbierto(g)) {
                     g->SetOptions(opciones);
                     g2->SetFocus();
                     g->SetFocus();
                     if (EditorAbierto(g))
                         throw std::runtime_error("the typed edit outlived the focus");
                 }
                 if (filaSel || lectura) return; // a row-select grid opens no editor
                 const std::string antes = m.Texto(fila, col);
                 // A wide text opens the wide editor (the text editor would show its stored
                 // form), which takes the key in place of the text and writes what it holds as
                 // a wide text as it hides, unrecorded (run {2559u, ...}).
                 if (antes.compare(0, 2, "|\\") == 0) {
                     const std::string valor =
                         EncodeWideStr(WideString(AnsiString(t.c_str()))).str();
                     m.PonerTexto(fila, col, valor);
                     DeVueltaALaForma(fila, col, valor, t);
                     return;
                 }
                 m.PonerTexto(fila, col, t);
                 if (t != antes) {
                     m.cambios.push_back({fila, col, antes, t});
                     m.posicion = m.cambios.size();
                 }
                 return;
             }
             }
             // Right and Left on a node row whose current cell is merged open and close the
             // node, and the key goes on.
             const int real = m.Mostradas()[d];
             const Modelo::Bloque* b = m.BloqueDe(fila, col);
             const bool unida = b && (m.FilasVistas(*b).size() > 1 || b->cols.size() > 1);
             const bool nodo = (vk == VK_LEFT || vk == VK_RIGHT) && m.filas[real].nodo && unida;
             if (nodo && vk == VK_LEFT && !DejaFilas([real](Modelo& x) { x.Contraer(real); }))
                 return;
             const std::vector<int> antes = m.IdsMostradas();
             TWinControl* e = EditorAbierto(g);
             SimulateKeyStroke(vk, shift, e ? e : g);
             if (nodo && vk == VK_LEFT) {
                 m.Contraer(real);
                 m.MarcasDeOcultas(antes);
             } else if (nodo) {
                 m.Expandir(real);
             }
             if (!g->Focused() && !EditorAbierto(g)) g->SetFocus();
             CeldaActualValida();
             const TPoint es(g->GetCol(), g->GetRow());
             // Tab passes over the cells that cannot be edited, which the aim above does not
             // follow. Left out for now: where a Tab lands with read-only cells about (run {916u,
             // {{"second grid", {24, 0, 0}}, {"Assign", {1}}, {"edit read-only", {1, 0}},
             // {"MoveColumn", {1, 0}}, {"key", {0, 0, 1, 0, 0, 0, 0, 0, 0, 3, 0, 10}}}}: it
             // went to (1,1), not (0,1)).
             const bool tabLectura = vk == VK_TAB && !m.soloLectura.empty();
             if (exacto && !tabLectura && debe.x >= 0 && es != debe)
                 throw std::runtime_error("the key went to " + Args(es.x, es.y) + ", not " +
                                          Args(debe.x, debe.y));
             if (vk == VK_NEXT && es.y < d) throw std::runtime_error("Page Down went up");
             if (vk == VK_PRIOR && es.y > d) throw std::runtime_error("Page Up went down");
             if (TWinControl* x = EditorAbierto(g)) {
                 SimulateKeyStroke(VK_ESCAPE, {}, x);
                 if (EditorAbierto(g)) throw std::runtime_error("Escape left the editor open");
             }
         }},
        // The view scrolled, or the current cell moved by the program: nothing changes.
        {"scroll", siempre,
         [&] {
             const int como = Azar(0, 8), n = Azar(0, 40);
             arg = Args(como, n);
             g->GetMouseActions()->SetDisjunctRowSelect(false);
             g->GetMouseActions()->SetDisjunctColSelect(false);
             switch (como) {
             case 0:
                 for (int i = 0; i < 3; ++i)
                     g->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
                 break;
             case 1:
                 g->Perform(WM_VSCROLL, n % 2 ? SB_PAGEDOWN : SB_PAGEUP, 0);
                 break;
             case 2:
                 g->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, n), 0);
                 break;
             case 3:
                 g->Perform(WM_HSCROLL, n % 2 ? SB_PAGEDOWN : SB_PAGEUP, 0);
                 break;
             case 4: {
                 const TRect r = g->CellRect(0, 1);
                 SimulateWheel(g, n % 2 ? -120 : 120, r.Left + 5, r.Top + 5);
                 break;
             }
             case 5:
                 g->SetTopRow(1 + n % std::max(1, g->GetRowCount() - 1));
                 break;
             case 6:
                 g->SetLeftCol(n % g->GetColCount());
                 break;
             case 7:
                 g->SetRow(1 + n % std::max(1, g->GetRowCount() - 1));
                 break;
             default:
                 g->SetCol(n % g->GetColCount());
             }
             g->GetMouseActions()->SetDisjunctRowSelect(true);
             g->GetMouseActions()->SetDisjunctColSelect(true);
         }},
    };
    pasos.insert(pasos.end(), estos.begin(), estos.end());
}

// The editor open over the grid's cell, of any kind (none when none shows).
TWinControl* EditorAbierto(Rejilla* G) {
    if (TWinControl* c = G->GetActiveEditor(); c && c->GetVisible()) return c;
    if (TGridCheckBox* k = G->GetEditorControls().CheckBox(); k && k->GetVisible()) return k;
    TInplaceEdit* e = G->GetInplaceEditor();
    return G->GetEditorMode() && e && e->GetVisible() ? e : nullptr;
}

} // namespace rejilla_al_azar
