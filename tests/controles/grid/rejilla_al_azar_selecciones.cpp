// The random run's selections in each of their modes (a range, rows, columns, rows and columns
// marked one by one, cells marked one by one, whole rows), what is read from and done to them,
// indexes out of range, and the groups' sums: each step drawn with its numbers and its effect
// on the model.

#include "tests/controles/grid/rejilla_al_azar.h"

#include <cctype>
#include <cstdio>

namespace rejilla_al_azar {

namespace {

// A second level of grouping: its column, its header rows by identity with their values,
// and each row's own value.
struct SubGrupo {
    int col;
    std::map<int, std::string> titulos, propios;
};

// SubGroup on real column C of a grouped model: every row shown for the while (nodes open,
// the filter's rows too); each run of plain rows with one value in C at one level gets a
// header row before it, a node over the run, inside the run's group (whose span grows), the
// value in the first shown column after C (merged to the last column with Combinar); the
// run's cells in C are emptied.
SubGrupo SubAgrupar(Modelo& X, int C, int Alto, bool Combinar) {
    const int paso = X.siguiente;
    X.ExpandirTodo();
    const std::vector<int> filtradas = X.Desfiltrar();
    X.AjustarBloques(paso);
    SubGrupo s{X.columnas[C].id, {}, {}};
    for (int r = 1; r <= X.Ultima(); ++r)
        if (!X.DeGrupo(X.filas[r])) s.propios[X.filas[r].id] = X.Texto(X.filas[r].id, s.col);
    const int columnas = static_cast<int>(X.columnas.size());
    int c1 = C + 1;
    while (c1 < columnas && X.columnas[c1].oculta)
        ++c1;
    for (int r = 1; r <= X.Ultima();) {
        if (X.filas[r].nodo || X.filas[r].resumen) {
            ++r;
            continue;
        }
        const std::string v = X.Texto(X.filas[r].id, s.col);
        const int nivel = X.filas[r].nivel;
        int e = r + 1;
        while (e <= X.Ultima() && !X.filas[e].nodo && !X.filas[e].resumen &&
               X.filas[e].nivel == nivel && X.Texto(X.filas[e].id, s.col) == v)
            ++e;
        // (the header joins a block it comes into, which its own block then splits)
        X.InsertarHija(r, 0, Alto);
        X.AjustarBloques(paso);
        Modelo::Fila& f = X.filas[r];
        f.nodo = true;
        f.span = e - r + 1;
        X.Niveles(r, r + f.span - 1, 1);
        s.titulos[f.id] = v;
        if (c1 < columnas) X.PonerTexto(f.id, X.columnas[c1].id, v);
        if (Combinar && c1 + 1 < columnas) {
            std::vector<std::pair<int, int>> celdas;
            for (int k = c1; k < columnas; ++k)
                celdas.push_back({f.id, X.columnas[k].id});
            X.PartirBloques(celdas);
            Modelo::Bloque b{{f.id}, {}};
            for (int k = c1; k < columnas; ++k)
                b.cols.push_back(X.columnas[k].id);
            X.bloques.push_back(b);
        }
        for (int k = r + 1; k <= e; ++k)
            X.PonerTexto(X.filas[k].id, s.col, "");
        r = e + 1;
    }
    X.AjustarBloques(paso);
    X.Refiltrar(filtradas);
    return s;
}

// SubUnGroup: every row shown for the while; each header row of the second level goes (its
// run a level up, its group's span shrinking), each row takes its own value back, one added
// since the value of the header above it.
void DesSubAgrupar(Modelo& X, const SubGrupo& S) {
    const int paso = X.siguiente;
    X.ExpandirTodo();
    const std::vector<int> filtradas = X.Desfiltrar();
    X.AjustarBloques(paso);
    std::string texto;
    for (int r = 1; r <= X.Ultima();) {
        const Modelo::Fila& f = X.filas[r];
        if (const auto t = S.titulos.find(f.id); f.nodo && t != S.titulos.end()) {
            texto = t->second;
            X.QuitarHija(r);
            continue;
        }
        if (X.DeGrupo(f)) {
            if (f.nodo) texto.clear();
        } else if (const auto p = S.propios.find(f.id); p != S.propios.end()) {
            X.PonerTexto(f.id, S.col, p->second);
        } else if (!f.nodo) {
            X.PonerTexto(f.id, S.col, texto);
        }
        ++r;
    }
    X.AjustarBloques(paso);
    X.Refiltrar(filtradas);
}

// A cell's text read as a number for the groups' sums: the characters before its first digit
// (or exponent letter) dropped but the last, the number's characters from there on read, an
// empty result 0; none when what is read is no number.
std::optional<double> LeidoComoNumero(const std::string& T) {
    const auto cifra = [](char C) {
        return std::isdigit(static_cast<unsigned char>(C)) || C == '.' || C == 'e' || C == 'E';
    };
    size_t i = 0;
    while (T.size() - i >= 2 && !cifra(T[i]) && T[i] != ',')
        ++i;
    std::string r;
    for (; i < T.size() && (cifra(T[i]) || T[i] == '+' || T[i] == '-'); ++i)
        r += T[i];
    if (r.empty()) return 0.0;
    char* fin = nullptr;
    const double v = std::strtod(r.c_str(), &fin);
    return *fin == '\0' ? std::optional<double>(v) : std::nullopt;
}

} // namespace

void RejillaAlAzar::PasosDeSelecciones() {
    const auto siempre = [] { return true; };
    // A range of shown rows and shown columns drawn, (left, top, right, bottom).
    // (column 0 of a grid with nodes takes no selection)
    const auto rango = [this] {
        const int c1 = Azar(m.Nodos() > 0 ? 1 : 0, g->GetColCount() - 1), d1 = FilaNormal();
        return TGridRect{c1, d1, std::min(c1 + Azar(0, 2), g->GetColCount() - 1),
                         std::min(d1 + Azar(0, 2), FilasMostradas() - 1)};
    };
    // The grid counts the shown rows marked as the model does.
    const auto contarMarcadas = [this] {
        int n = 0;
        for (int r : m.Mostradas())
            n += r > 0 && m.filas[r].marca;
        if (g->GetRowSelectCount() != n)
            throw std::runtime_error("rows counted marked " +
                                     std::to_string(g->GetRowSelectCount()) + " not " +
                                     std::to_string(n));
    };
    const std::vector<Paso> estos = {
        // A run of rows (columns) selected: marked one by one while their marks are
        // disjunct, else the range over every column (row), the marks untouched; column 0
        // of a grid with nodes takes no selection.
        {"SelectRows", siempre,
         [&, contarMarcadas] {
             const bool filas = Azar(0, 1) == 1, disjuntas = Azar(0, 1) == 1;
             const int desde = filas ? FilaNormal() : ColumnaMostrada();
             const int total = filas ? FilasMostradas() : g->GetColCount();
             // (a range selected lies within the grid)
             const int n = disjuntas ? Azar(1, 3) : std::min(Azar(1, 3), total - desde);
             arg = Args(desde, n) + Args(filas, disjuntas);
             TMouseActions* a = g->GetMouseActions();
             filas ? a->SetDisjunctRowSelect(disjuntas) : a->SetDisjunctColSelect(disjuntas);
             filas ? g->SelectRows(desde, n) : g->SelectCols(desde, n);
             a->SetDisjunctRowSelect(true);
             a->SetDisjunctColSelect(true);
             if (disjuntas) {
                 const std::vector<int> v = filas ? m.Mostradas() : m.MostradasCol();
                 for (int k = desde; k < desde + n && k < static_cast<int>(v.size()); ++k)
                     (filas ? m.filas[v[k]].marca : m.columnas[v[k]].marca) = true;
             } else {
                 const int izq = filas ? 0 : desde, primera = izq == 0 && m.Nodos() > 0 ? 1 : izq;
                 const TGridRect debe =
                     filas ? TGridRect{primera, desde, g->GetColCount() - 1, desde + n - 1}
                           : TGridRect{primera, 1, desde + n - 1, g->GetRowCount() - 1};
                 if (primera <= debe.Right && !(g->GetSelection() == debe))
                     throw std::runtime_error("the range selected is not the selection");
             }
             contarMarcadas();
         }},
        {"ClearRowSelect", siempre,
         [&] {
             g->ClearRowSelect();
             for (Modelo::Fila& f : m.filas)
                 f.marca = false;
         }},
        {"ClearColSelect", siempre,
         [&] {
             g->ClearColSelect();
             for (Modelo::Columna& c : m.columnas)
                 c.marca = false;
         }},
        // The range's shown rows (columns) marked, the others unmarked when All.
        {"SelectToRowSelect", siempre,
         [&, rango, contarMarcadas] {
             const TGridRect s = rango();
             if (s.Left >= g->GetColCount()) return;
             const bool todas = Azar(0, 1) == 1, filas = Azar(0, 1) == 1;
             arg = Args(s.Left, s.Top) + Args(s.Right, s.Bottom) + Args(todas, filas);
             g->SetSelection(s);
             filas ? g->SelectToRowSelect(todas) : g->SelectToColSelect(todas);
             const std::vector<int> v = filas ? m.Mostradas() : m.MostradasCol();
             for (int k = filas ? 1 : 0; k < static_cast<int>(v.size()); ++k) {
                 bool& marca = filas ? m.filas[v[k]].marca : m.columnas[v[k]].marca;
                 if (filas ? k >= s.Top && k <= s.Bottom : k >= s.Left && k <= s.Right)
                     marca = true;
                 else if (todas)
                     marca = false;
             }
             contarMarcadas();
         }},
        // The selection's text: each cell's own text, a tab between cells, a line break
        // between rows; the rows of a range, or the marked rows (under the range's columns),
        // or with whole rows selected and dragged whole, every column.
        {"SelectedText", siempre,
         [&, rango] {
             const TGridRect s = rango();
             if (s.Left >= g->GetColCount()) return;
             const int modo = Azar(0, 2);
             arg = Args(s.Left, s.Top) + Args(s.Right, s.Bottom) + Args(modo, 0);
             g->GetMouseActions()->SetDisjunctRowSelect(modo == 1);
             if (modo == 2) {
                 g->SetOptions(g->GetOptions() << goRowSelect);
                 g->GetDragDropSettings()->SetOleEntireRows(true);
             }
             g->SetSelection(s);
             const TGridRect es = g->GetSelection();
             const std::string texto = g->SelectedText().str();
             if (modo == 2) {
                 g->SetOptions(g->GetOptions() >> goRowSelect);
                 g->GetDragDropSettings()->SetOleEntireRows(false);
             }
             g->GetMouseActions()->SetDisjunctRowSelect(true);
             std::vector<int> ds, cs;
             const std::vector<int> sitios = m.Mostradas(), vistas = m.MostradasCol();
             for (int d = 1; d < static_cast<int>(sitios.size()); ++d)
                 if (modo == 1 ? m.filas[sitios[d]].marca : d >= s.Top && d <= s.Bottom)
                     ds.push_back(m.filas[sitios[d]].id);
             for (int c = 0; c < static_cast<int>(vistas.size()); ++c)
                 if (modo == 2 || (c >= s.Left && c <= s.Right))
                     cs.push_back(m.columnas[vistas[c]].id);
             std::string debe;
             bool llano = true; // no cell needs quoting or another code page
             for (size_t i = 0; i < ds.size(); ++i) {
                 for (size_t k = 0; k < cs.size(); ++k) {
                     const std::string t = m.Texto(ds[i], cs[k]);
                     llano = llano && t.find_first_of("\t\r\n\"") == std::string::npos &&
                             t.compare(0, 2, "|\\") != 0;
                     debe += t + (k + 1 < cs.size() ? "\t" : "");
                 }
                 if (i + 1 < ds.size()) debe += "\r\n";
             }
             if (modo == 2 && !(es.Left == 0 && es.Right == g->GetColCount() - 1))
                 throw std::runtime_error("whole rows selected from " + Args(es.Left, es.Right));
             // Hostile texts are the clipboard form's: its round trip checks them.
             if (!llano) return;
             if (texto != debe)
                 throw std::runtime_error("selected text '" + texto + "' not '" + debe + "'");
         }},
        // A clear of the selection: a range, or the marked columns, loses its shown cells.
        // (The marked rows' clear is ClearSelection.)
        {"ClearSelection range", siempre,
         [&, rango] {
             const TGridRect s = rango();
             if (s.Left >= g->GetColCount()) return;
             const bool columnas = Azar(0, 1) == 1;
             arg = Args(s.Left, s.Top) + Args(s.Right, s.Bottom) + Args(columnas, 0);
             std::vector<int> filas, cols;
             const std::vector<int> sitios = m.Mostradas(), vistas = m.MostradasCol();
             for (int d = 1; d < static_cast<int>(sitios.size()); ++d)
                 if (columnas || (d >= s.Top && d <= s.Bottom))
                     filas.push_back(m.filas[sitios[d]].id);
             for (int c = 0; c < static_cast<int>(vistas.size()); ++c)
                 if (columnas ? m.columnas[vistas[c]].marca : c >= s.Left && c <= s.Right)
                     cols.push_back(m.columnas[vistas[c]].id);
             if (!Limpiable(filas, cols)) return;
             g->GetMouseActions()->SetDisjunctRowSelect(false);
             g->GetMouseActions()->SetDisjunctColSelect(columnas);
             g->SetSelection(s);
             g->ClearSelection();
             g->GetMouseActions()->SetDisjunctRowSelect(true);
             g->GetMouseActions()->SetDisjunctColSelect(true);
             m.Limpiar(filas, cols);
         }},
        // Cells marked one by one: the grid keeps each once, answers for each, counts them,
        // and forgets them all at once.
        {"SelectedCells", siempre,
         [&] {
             g->GetMouseActions()->SetDisjunctCellSelect(true);
             g->ClearSelectedCells();
             std::set<std::pair<int, int>> celdas;
             for (int k = Azar(1, 6); k > 0; --k) {
                 const int c = ColumnaMostrada(), d = FilaNormal();
                 const bool v = Azar(0, 3) > 0;
                 g->SetSelectedCells(c, d, v);
                 v ? (void)celdas.insert({c, d}) : (void)celdas.erase({c, d});
             }
             std::string d;
             if (g->GetSelectedCellsCount() != static_cast<int>(celdas.size()))
                 d = "cells counted " + std::to_string(g->GetSelectedCellsCount());
             for (const auto& [c, f] : celdas)
                 if (!g->GetSelectedCells(c, f)) d += " cell" + Args(c, f) + " not selected";
             for (int k = 0; k < static_cast<int>(celdas.size()); ++k) {
                 const TPoint p = g->GetSelectedCell(k);
                 if (!celdas.contains({p.x, p.y})) d += " listed" + Args(p.x, p.y);
             }
             g->ClearSelectedCells();
             if (g->GetSelectedCellsCount() != 0) d += " cells left after the clear";
             g->GetMouseActions()->SetDisjunctCellSelect(false);
             if (!d.empty()) throw std::runtime_error(d);
         }},
        // Indexes out of range raise the grid's error and change nothing; the last row and
        // column in range answer.
        {"bad index", siempre,
         [&] {
             const int caso = Azar(0, 4), lejos = Azar(0, 3);
             const int filas = g->TotalRowCount(), cols = g->GetColCount();
             const int fila = Azar(0, 1) ? filas + lejos : -1 - lejos;
             const int col = Azar(0, 1) ? cols + lejos : -1 - lejos;
             arg = Args(caso, lejos) + Args(fila, col);
             bool levanto = false;
             try {
                 switch (caso) {
                 case 0:
                     (void)g->GetRowSelect(fila);
                     break;
                 case 1:
                     g->SetRowSelect(fila, true);
                     break;
                 case 2:
                     (void)g->GetColSelect(col);
                     break;
                 case 3:
                     g->SetColSelect(col, true);
                     break;
                 default:
                     g->GetMouseActions()->SetDisjunctCellSelect(true);
                     (void)g->GetSelectedCell(Azar(0, 1) ? -1 - lejos
                                                         : g->GetSelectedCellsCount() + lejos);
                     break;
                 }
             } catch (const EKavGridError&) {
                 levanto = true;
             }
             g->GetMouseActions()->SetDisjunctCellSelect(false);
             if (!levanto) throw std::runtime_error("an index out of range raised nothing");
             // (the last ones in range: GetRowSelect reaches the hidden rows' places)
             const bool m1 = g->GetRowSelect(filas - 1);
             const bool m2 = g->GetColSelect(cols - 1);
             (void)m1;
             (void)m2;
         }},
        // Each group's sum, average, least, greatest value or count of a column written into
        // its summary row (with summary rows) or its header row: over the numbers the group's
        // own rows read as (hidden ones included, a block's cells counted once, at its base,
        // a text that reads as no number left out; the average divides by the values
        // counted), or the number of those rows, written with the grid's float format.
        // Outside a grouping every node heads a group of the rows of its run.
        {"GroupSum", [&] { return m.Nodos() > 0 && (m.grupo.columna < 0 || !m.NodosPropios()); },
         [&] {
             const int c = ColumnaReal(), modo = Azar(1, 5);
             arg = Args(c, modo);
             if (c == 0) return; // the nodes' glyphs
             const int col = m.columnas[c].id;
             const bool resumen = m.grupo.columna >= 0 && g->GetGrouping()->GetSummary();
             std::vector<std::pair<int, std::string>> escribir; // row id, text
             for (int r = 1; r <= m.Ultima(); ++r) {
                 if (!m.filas[r].nodo) continue;
                 const int fin = m.FinNodo(r);
                 std::vector<double> valores;
                 int n = 0;
                 for (int k = r + 1; k <= fin; ++k) {
                     if (m.filas[k].nodo || m.filas[k].resumen) continue;
                     ++n;
                     // (a block counts once, at its base)
                     const int id = m.filas[k].id;
                     const Modelo::Bloque* b = m.BloqueDe(id, col);
                     if (!b || (b->filas.front() == id && b->cols.front() == col))
                         if (const auto v = LeidoComoNumero(m.Texto(id, col)))
                             valores.push_back(*v);
                 }
                 const int destino =
                     resumen && fin + 1 <= m.Ultima() && m.filas[fin + 1].resumen ? fin + 1 : r;
                 r = fin;
                 // (no least or greatest of no values)
                 if (valores.empty() && (modo == 3 || modo == 4)) continue;
                 double suma = 0;
                 for (double v : valores)
                     suma += v;
                 const double valor =
                     modo == 1 ? suma
                     : modo == 2
                         ? (valores.empty() ? 0.0 : suma / static_cast<double>(valores.size()))
                     : modo == 3 ? *std::min_element(valores.begin(), valores.end())
                     : modo == 4 ? *std::max_element(valores.begin(), valores.end())
                                 : static_cast<double>(n);
                 char texto[64];
                 std::snprintf(texto, sizeof texto, g->GetFloatFormat().c_str(), valor);
                 escribir.push_back({m.filas[destino].id, texto});
             }
             for (const auto& [f, t] : escribir)
                 if (m.ConControl(f, col)) return;
             g->GroupCalc(c, modo);
             for (const auto& [f, t] : escribir) {
                 // A shown summary row's block shows the value: it is written into the
                 // block's cell (a hidden row takes it in its own cell).
                 const Modelo::Bloque* b = m.BloqueDe(f, col);
                 const Modelo::Fila& fila = m.filas[m.IndiceFila(f)];
                 const bool enResumen = fila.resumen && !fila.Oculta();
                 const auto [bf, bc] = b && enResumen ? m.Base(f, col) : std::make_pair(f, col);
                 m.PonerTexto(bf, bc, t);
             }
         }},
        // A second level of grouping in a grouped grid, checked as it stands; then taken
        // away alone, or with the grouping (UnGroup takes away both).
        {"SubGroup",
         [&] { return m.grupo.columna >= 0 && !m.NodosPropios() && m.cortadas.empty(); },
         [&] {
             const int c = ColumnaReal();
             const bool todo = Azar(0, 1) == 1;
             arg = Args(c, todo);
             if (c == 0) return; // the nodes' glyphs
             Modelo x = m;
             const SubGrupo s =
                 SubAgrupar(x, c, g->GetDefaultRowHeight(), g->GetGrouping()->GetMergeHeader());
             if (!(x.Mostradas().size() >= 2)) return;
             g->SubGroup(c);
             std::swap(m, x);
             std::string d = Diferencias();
             if (d.empty()) d = DiferenciasBloques();
             if (d.empty()) d = DiferenciasNodos();
             std::swap(m, x);
             if (!d.empty()) throw std::runtime_error("after SubGroup:" + d);
             DesSubAgrupar(x, s);
             if (todo) {
                 x.Desagrupar(x.siguiente);
                 g->UnGroup();
             } else {
                 g->SubUnGroup(c);
             }
             m = x;
         }},
    };
    pasos.insert(pasos.end(), estos.begin(), estos.end());
}

} // namespace rejilla_al_azar
