// The random run's operations on row and column marks, modified flags, heights, widths, colours and
// headers: each step drawn with its numbers and its effect on the model.

#include "tests/controles/grid/rejilla_al_azar.h"

namespace rejilla_al_azar {

// Adds this file's steps to the run, each with its name, a condition that is always true here, and
// an action that calls the grid first and then applies the same change to the model.
void RejillaAlAzar::PasosDeMarcas() {
    const auto siempre = [] { return true; };
    const std::vector<Paso> estos = {
        {"SetRowSelect", siempre,
         [&] {
             const int d = FilaNormal();
             const bool v = Azar(0, 1) == 1;
             g->SetRowSelect(d, v);
             // The grid takes a display row, while the model's flag is found through Mostradas:
             // with real row 2 hidden, display row 2 is real row 3.
             m.filas[m.Mostradas()[d]].marca = v;
         }},
        {"SetColSelect", siempre,
         [&] {
             const int c = ColumnaMostrada();
             const bool v = Azar(0, 1) == 1;
             g->SetColSelect(c, v);
             // Display column c maps to its real column through MostradasCol, as for rows.
             m.columnas[m.MostradasCol()[c]].marca = v;
         }},
        {"SetRowModified", siempre,
         [&] {
             const int d = FilaNormal();
             const bool v = Azar(0, 1) == 1;
             g->SetRowModified(d, v);
             m.filas[m.Mostradas()[d]].modificada = v;
         }},
        {"SetRowHeights", siempre,
         [&] {
             const int d = FilaNormal(), h = Azar(15, 40);
             g->SetRowHeights(d, h);
             arg = Args(d, h);
             m.filas[m.Mostradas()[d]].alto = h;
         }},
        {"SetColWidths", siempre,
         [&] {
             const int c = ColumnaMostrada(), w = Azar(30, 90);
             g->SetColWidths(c, w);
             m.columnas[m.MostradasCol()[c]].ancho = w;
         }},
        {"header", siempre,
         [&] {
             const int c = ColumnaReal();
             const std::string t = "H" + TextoAlAzar();
             // Headers are addressed by real column, hidden ones included, and the model keeps
             // each one as the text of row 0's cell in that column.
             g->GetColumnHeaders()->SetStrings(c, t.c_str());
             m.PonerTexto(m.filas[0].id, m.columnas[c].id, t);
         }},
        {"SetColors", siempre,
         [&] {
             const int c = ColumnaReal(), d = FilaNormal();
             const TColor color = Azar(0, 1) ? clRed : clYellow;
             g->SetColors(c, d, color);
             arg = Args(c, d);
             // Keyed by row and column identities, the colour follows its cell when rows or
             // columns later move.
             m.colores[{m.filas[m.Mostradas()[d]].id, m.columnas[c].id}] = color;
         }},
        {"SetColumnHeaders", siempre,
         [&] {
             TStringList lista;
             for (const Modelo::Columna& c : m.columnas) {
                 const std::string t = "H" + TextoAlAzar();
                 // One entry per model column in real order, so the list's length matches the
                 // model's column count.
                 lista.Add(t.c_str());
                 m.PonerTexto(m.filas[0].id, c.id, t);
             }
             g->SetColumnHeaders(&lista);
         }},
    };
    pasos.insert(pasos.end(), estos.begin(), estos.end());
}

} // namespace rejilla_al_azar
