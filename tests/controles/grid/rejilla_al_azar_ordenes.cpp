// The random run's sorts (of the rows by a column or by a list of keys, with their options,
// by a header click, and of one column alone): each step drawn with its numbers and its
// effect on the model.

#include "tests/controles/grid/rejilla_al_azar.h"

#include <cctype>

namespace rejilla_al_azar {

namespace {

// A text the sort reads as a number: digits with at most one "." between digits (the texts
// of the run hold no other kind of number).
bool EsNumero(const std::string& T) {
    const size_t punto = T.find('.');
    if (T.empty() || punto == 0 || punto + 1 == T.size()) return false;
    for (size_t i = 0; i < T.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(T[i])) && i != punto) return false;
    return true;
}
double Numero(const std::string& T) {
    return EsNumero(T) ? std::strtod(T.c_str(), nullptr) : 0.0;
}
template <class T> int Comparar(const T& A, const T& B) {
    return A < B ? -1 : B < A ? 1 : 0;
}
std::string Mayusculas(std::string T) {
    for (char& ch : T)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return T;
}
// Two texts of a column by its style: numbers by their values (a text that is none counts
// 0), the case set aside first and then deciding, or by their characters.
int CompararTextos(TSortStyle Estilo, const std::string& A, const std::string& B) {
    switch (Estilo) {
    case ssNumeric:
        return Comparar(Numero(A), Numero(B));
    case ssAlphaNumeric:
        if (EsNumero(A) && EsNumero(B)) return Comparar(Numero(A), Numero(B));
        return Comparar(A, B);
    case ssAlphaNoCase:
        if (const int c = Comparar(Mayusculas(A), Mayusculas(B))) return c;
        return Comparar(A, B);
    default:
        return Comparar(A, B);
    }
}

} // namespace

std::vector<TSortStyle> RejillaAlAzar::EstilosResueltos(const std::vector<Clave>& Claves) const {
    std::vector<TSortStyle> v;
    const std::vector<int> sitios = m.Mostradas();
    for (const Clave& k : Claves) {
        const auto e = estilos.find(m.columnas[k.c].id);
        TSortStyle s = ssAlphabetic;
        if (e != estilos.end())
            s = e->second >= 0           ? static_cast<TSortStyle>(e->second)
                : orden->GetAutoFormat() ? ssAutomatic
                                         : ssAlphabetic;
        // The automatic style reads a column of numbers (the empty cells aside) as numbers.
        if (s == ssAutomatic) {
            bool numeros = true;
            for (size_t d = 1; d < sitios.size(); ++d) {
                const std::string t = m.Texto(m.filas[sitios[d]].id, m.columnas[k.c].id);
                numeros = numeros && (t.empty() || EsNumero(t));
            }
            s = numeros ? ssNumeric : ssAlphabetic;
        }
        v.push_back(s);
    }
    return v;
}

bool RejillaAlAzar::AntesEnOrden(const std::vector<Clave>& Claves,
                                 const std::vector<TSortStyle>& Resueltos, int A, int B) const {
    for (size_t i = 0; i < Claves.size(); ++i) {
        const int col = m.columnas[Claves[i].c].id;
        const std::string ta = m.Texto(A, col), tb = m.Texto(B, col);
        int r;
        // Ignoring blanks, an empty cell goes to its end whichever the direction.
        if (orden->GetIgnoreBlanks() && ta.empty() != tb.empty())
            r = ta.empty() == (orden->GetBlankPos() == blFirst) ? -1 : 1;
        else
            r = CompararTextos(Resueltos[i], ta, tb) * (Claves[i].baja ? -1 : 1);
        if (r != 0) return r < 0;
        if (!orden->GetFull()) return false;
    }
    return false;
}

void RejillaAlAzar::PasosDeOrdenes() {
    const auto siempre = [] { return true; };
    // Every column sorts by its characters but while a step sorts by the styles it chose:
    // the steps that sort without choosing meet only the texts' characters.
    g->OnGetFormat = [this](TObject*, int C, TSortStyle& Estilo, AnsiString&, AnsiString&) {
        const auto e = C >= 0 && C < static_cast<int>(m.columnas.size()) && !estilos.empty()
                           ? estilos.find(m.columnas[C].id)
                           : estilos.end();
        if (e == estilos.end())
            Estilo = ssAlphabetic;
        else if (e->second >= 0)
            Estilo = static_cast<TSortStyle>(e->second);
    };
    g2->OnGetFormat = [](TObject*, int, TSortStyle& Estilo, AnsiString&, AnsiString&) {
        Estilo = ssAlphabetic;
    };
    // A sort of the shown rows on the keys, as the model orders them, the marks following
    // their rows when Mover and the row marks are disjunct.
    const auto ordenar = [this](const std::vector<Clave>& Claves, bool Mover) {
        const std::vector<TSortStyle> resueltos = EstilosResueltos(Claves);
        const std::vector<int> sitios = m.Mostradas();
        std::vector<int> desde(sitios.size());
        for (size_t i = 0; i < desde.size(); ++i)
            desde[i] = static_cast<int>(i);
        std::stable_sort(desde.begin() + 1, desde.end(), [&](int x, int y) {
            return AntesEnOrden(Claves, resueltos, m.filas[sitios[x]].id, m.filas[sitios[y]].id);
        });
        std::vector<bool> marcas;
        for (int s : sitios)
            marcas.push_back(m.filas[s].marca);
        m.PermutarMostradas(desde);
        if (!Mover) {
            const std::vector<int> ahora = m.Mostradas();
            for (size_t i = 0; i < ahora.size(); ++i)
                m.filas[ahora[i]].marca = marcas[i];
        }
    };
    // The sort's options drawn: each column's style, whether the following columns decide
    // ties, where empty cells go, whether the marks follow their rows.
    const auto opciones = [this] {
        estilos.clear();
        const TSortStyle elegibles[] = {ssAutomatic,   ssAlphabetic,   ssNumeric,
                                        ssAlphaNoCase, ssAlphaNumeric, ssAlphaCase};
        for (const Modelo::Columna& c : m.columnas) {
            const int e = Azar(-1, 5);
            estilos[c.id] = e < 0 ? -1 : static_cast<int>(elegibles[e]);
        }
        orden->SetAutoFormat(Azar(0, 1) == 1);
        orden->SetFull(Azar(0, 3) > 0);
        orden->SetIgnoreBlanks(Azar(0, 1) == 1);
        orden->SetBlankPos(Azar(0, 1) ? blLast : blFirst);
        const bool mover = Azar(0, 1) == 1;
        g->GetNavigation()->SetMoveRowOnSort(mover);
        return mover;
    };
    // ... and put back as the other steps sort.
    const auto sinOpciones = [this] {
        estilos.clear();
        orden->SetAutoFormat(true);
        orden->SetFull(true);
        orden->SetIgnoreBlanks(false);
        orden->SetBlankPos(blFirst);
    };
    const std::vector<Paso> estos = {
        {"QSort", siempre,
         [&] {
             // A grid with nodes sorts each node with its run, level by level: that sort is
             // checked against its own model (prueba_kav_grid_ocultas_secuencia.cpp).
             if (m.ConNodos()) return;
             const int c = ColumnaReal();
             const bool mover = Azar(0, 1) == 1;
             g->GetNavigation()->SetMoveRowOnSort(mover);
             orden->SetColumn(c);
             orden->SetDirection(Azar(0, 1) ? sdAscending : sdDescending);
             const bool sube = orden->GetDirection() == sdAscending;
             g->QSort();
             arg = Args(c, mover);
             m.Ordenar(c, sube, mover);
         }},
        // A sort of one column: its texts (and their colours) take each other's rows, the
        // rows stay; every block holding a cell of the column in a sorted row is split first
        // (a sort of fewer than two rows does nothing).
        {"QSort SingleColumn", [&] { return !m.ConNodos(); },
         [&] {
             const int c = ColumnaReal(), col = m.columnas[c].id;
             const bool sube = Azar(0, 1) == 1;
             for (const Modelo::Control& k : m.controles)
                 if (k.col == col) return;
             orden->SetColumn(c);
             orden->SetDirection(sube ? sdAscending : sdDescending);
             orden->SetSingleColumn(true);
             g->QSort();
             orden->SetSingleColumn(false);
             arg = Args(c, sube);
             const std::vector<int> sitios = m.Mostradas();
             if (sitios.size() < 3) return; // fewer than two rows: nothing to sort
             std::erase_if(m.bloques, [&](const Modelo::Bloque& b) {
                 if (std::find(b.cols.begin(), b.cols.end(), col) == b.cols.end()) return false;
                 for (size_t d = 1; d < sitios.size(); ++d)
                     if (std::find(b.filas.begin(), b.filas.end(), m.filas[sitios[d]].id) !=
                         b.filas.end())
                         return true;
                 return false;
             });
             // Equal texts are told apart by the following columns of their rows, as a sort of
             // the rows does.
             struct Valor {
                 std::vector<std::string> clave;
                 std::string texto;
                 std::optional<TColor> color;
                 bool soloLectura = false; // the cell's read-only mark and graphic
                 std::optional<TCellType> grafico;
             };
             std::vector<Valor> valores;
             for (size_t d = 1; d < sitios.size(); ++d) {
                 const int id = m.filas[sitios[d]].id;
                 const auto color = m.colores.find({id, col});
                 Valor v{{},
                         m.Texto(id, col),
                         color == m.colores.end() ? std::nullopt
                                                  : std::optional<TColor>(color->second),
                         m.soloLectura.contains({id, col}),
                         std::nullopt};
                 for (size_t x = static_cast<size_t>(c); x < m.columnas.size(); ++x)
                     v.clave.push_back(m.Texto(id, m.columnas[x].id));
                 if (const auto g = m.graficos.find({id, col}); g != m.graficos.end())
                     v.grafico = g->second;
                 valores.push_back(v);
             }
             std::stable_sort(valores.begin(), valores.end(), [&](const Valor& x, const Valor& y) {
                 return sube ? x.clave < y.clave : y.clave < x.clave;
             });
             for (size_t d = 1; d < sitios.size(); ++d) {
                 const int id = m.filas[sitios[d]].id;
                 m.PonerTexto(id, col, valores[d - 1].texto);
                 if (valores[d - 1].color)
                     m.colores[{id, col}] = *valores[d - 1].color;
                 else
                     m.colores.erase({id, col});
                 m.PonerValores({id, col}, valores[d - 1].soloLectura, valores[d - 1].grafico);
             }
         }},
        // Texts the sorts read otherwise than by their characters into shown cells of a
        // column: numbers, upper-case letters, empty cells. (Column 0 of a grid with nodes
        // holds the nodes' glyphs.)
        {"SetCells numbers", siempre,
         [&] {
             const int c = ColumnaReal(), d1 = FilaNormal();
             const int d2 = std::min(d1 + Azar(0, 4), FilasMostradas() - 1);
             if (c == 0 && m.ConNodos()) return;
             arg = Args(c, d1) + Args(d2, 0);
             for (int d = d1; d <= d2; ++d) {
                 const int tipo = Azar(0, 5), n = Azar(0, 30);
                 const std::string t =
                     tipo <= 1   ? std::to_string(n)
                     : tipo == 2 ? std::to_string(n) + ".5"
                     : tipo == 3
                         ? std::string(1, static_cast<char>('A' + n % 4)) + std::to_string(n % 10)
                     : tipo == 4
                         ? std::string(1, static_cast<char>('a' + n % 4)) + std::to_string(n % 10)
                         : std::string();
                 g->SetCells(c, d, t.c_str());
                 m.PonerTexto(m.filas[m.Mostradas()[d]].id, m.columnas[c].id, t);
             }
         }},
        // A sort on a column with drawn options: the following columns decide ties when
        // Full, hidden ones included.
        {"QSort options", [&] { return !m.ConNodos(); },
         [&, ordenar, opciones, sinOpciones] {
             const int c = ColumnaReal();
             const bool baja = Azar(0, 1) == 1;
             const bool mover = opciones();
             orden->SetColumn(c);
             orden->SetDirection(baja ? sdDescending : sdAscending);
             arg = Args(c, baja) + Args(mover, orden->GetFull());
             std::vector<Clave> claves;
             for (int x = c; x < static_cast<int>(m.columnas.size()); ++x)
                 claves.push_back({x, baja});
             g->QSort();
             ordenar(claves, mover);
             sinOpciones();
         }},
        // A sort on a list of keys, each with its direction; without keys the sort raises
        // and nothing moves.
        {"QSortIndexed", [&] { return !m.ConNodos(); },
         [&, ordenar, opciones, sinOpciones] {
             const int n = Azar(0, 3);
             const bool mover = opciones();
             std::vector<Clave> claves;
             g->GetSortIndexes()->Clear();
             for (int k = 0; k < n; ++k) {
                 claves.push_back({ColumnaReal(), Azar(0, 1) == 1});
                 g->GetSortIndexes()->AddIndex(claves.back().c, !claves.back().baja);
             }
             arg = Args(n, mover);
             if (claves.empty()) {
                 bool levanto = false;
                 try {
                     g->QSortIndexed();
                 } catch (const EKavGridError&) {
                     levanto = true;
                 }
                 sinOpciones();
                 if (!levanto) throw std::runtime_error("an indexed sort without keys ran");
                 return;
             }
             g->QSortIndexed();
             ordenar(claves, mover);
             sinOpciones();
         }},
        // A click on a shown column's header: a column not the sort's sorts in the first
        // direction, the sort's own in the other one.
        // (A grouped grid sorts within its groups.)
        {"header click sort",
         [&] { return !m.ConNodos() && m.grupo.columna < 0 && !g->GetEditorMode(); },
         [&, ordenar] {
             const int x = ColumnaMostrada();
             const int c = m.MostradasCol()[x];
             const bool inicio = Azar(0, 1) == 1, mover = Azar(0, 1) == 1;
             if (Azar(0, 1)) orden->SetColumn(c);
             orden->SetInitSortDirection(inicio ? sdDescending : sdAscending);
             g->GetNavigation()->SetMoveRowOnSort(mover);
             const bool baja =
                 orden->GetColumn() == c ? orden->GetDirection() == sdAscending : inicio;
             arg = Args(x, baja);
             const TRect r = g->CellRect(x, 0);
             // (no sort of fewer rows.) Left out for now: which column a click on a merged
             // header sorts is left open (run {14u, {{"MergeCells header", {2, 0}},
             // {"header click sort", {2, 0, 0, 0}}}}).
             if (r.Width() < 8 || FilasMostradas() < 3 || g->IsMergedCell(c, 0)) return;
             // (a click with the marks disjunct marks what it lands on: they are set aside
             // for the click, and stay where they are through the sort)
             orden->SetShow(true);
             g->GetMouseActions()->SetDisjunctRowSelect(false);
             g->GetMouseActions()->SetDisjunctColSelect(false);
             SimulateClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
             g->GetMouseActions()->SetDisjunctRowSelect(true);
             g->GetMouseActions()->SetDisjunctColSelect(true);
             orden->SetShow(false);
             orden->SetInitSortDirection(sdAscending);
             std::vector<Clave> claves;
             for (int k = c; k < static_cast<int>(m.columnas.size()); ++k)
                 claves.push_back({k, baja});
             ordenar(claves, false);
         }},
        // A sort within each open group of a grouped grid: its rows sorted as blocks, a row
        // hidden by hand or a summary row going along with the row before it, the rows the
        // filter hides taking part; headers, summary rows and the rows of closed groups stay.
        // (The marks are cleared first.)
        {"QSortGroup", [&] { return m.grupo.columna >= 0 && !m.NodosPropios(); },
         [&] {
             const int c = ColumnaReal();
             const bool baja = Azar(0, 1) == 1;
             arg = Args(c, baja);
             // (a node moved into another group's run is sorted with its own run: left to
             // the sorts' own tests)
             for (int r = 1; r <= m.Ultima(); ++r)
                 if (m.filas[r].nodo)
                     for (int k = r + 1; k <= m.FinNodo(r); ++k)
                         if (m.filas[k].nodo) return;
             g->ClearRowSelect();
             for (Modelo::Fila& f : m.filas)
                 f.marca = false;
             orden->SetColumn(c);
             orden->SetDirection(baja ? sdDescending : sdAscending);
             g->QSortGroup();
             std::vector<Clave> claves;
             for (int x = c; x < static_cast<int>(m.columnas.size()); ++x)
                 claves.push_back({x, baja});
             const std::vector<TSortStyle> resueltos(claves.size(), ssAlphabetic);
             // The sort runs with every row shown: the blocks meet them all at once, before
             // and after it.
             const std::vector<Modelo::Fila> antes = m.filas;
             std::set<int> aMano; // the rows hidden by hand
             for (const Modelo::Fila& f : antes)
                 if (f.oculta) aMano.insert(f.id);
             for (Modelo::Fila& f : m.filas)
                 f.oculta = f.porNodo = f.filtrada = false;
             m.AjustarBloques(m.siguiente);
             for (int r = 1; r <= m.Ultima(); ++r) {
                 if (!m.filas[r].nodo || m.filas[r].contraido) continue;
                 const int fin = m.FinNodo(r);
                 std::vector<std::vector<Modelo::Fila>> bloques, delante;
                 for (int k = r + 1; k <= fin; ++k)
                     if (!aMano.contains(m.filas[k].id) && !m.filas[k].resumen)
                         bloques.push_back({m.filas[k]});
                     else
                         (bloques.empty() ? delante.emplace_back() : bloques.back())
                             .push_back(m.filas[k]);
                 std::stable_sort(bloques.begin(), bloques.end(),
                                  [&](const auto& a, const auto& b) {
                                      return AntesEnOrden(claves, resueltos, a[0].id, b[0].id);
                                  });
                 int k = r + 1;
                 for (const auto* lista : {&delante, &bloques})
                     for (const auto& b : *lista)
                         for (const Modelo::Fila& f : b)
                             m.filas[k++] = f;
                 r = fin;
             }
             m.AjustarBloques(m.siguiente);
             for (Modelo::Fila& f : m.filas) {
                 const auto a = std::find_if(antes.begin(), antes.end(),
                                             [&](const Modelo::Fila& x) { return x.id == f.id; });
                 f.oculta = a->oculta;
                 f.porNodo = a->porNodo;
                 f.filtrada = a->filtrada;
             }
         }},
    };
    pasos.insert(pasos.end(), estos.begin(), estos.end());
}

} // namespace rejilla_al_azar
