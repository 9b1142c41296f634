// One table over the public surface of the advanced grid that speaks of cells, rows and
// columns. Each operation runs on grid G, which keeps a hidden column and a hidden row among
// its cells (and, in a second pass, rows hidden by an active filter), and on grid P, the same
// shown cells built plainly. Afterwards every shown cell of G must read as P's (text, colour,
// alignment, merged block), every hidden cell of G must be as it was, and what the operation
// answers must be the same. Saves are written from each grid and read into a fresh plain
// grid; reads take the same file into each grid.
//
// Arguments name shown columns and display rows. Where a method takes a real column
// (hidden columns counted: the cell accessors by index, per-cell properties, typed access,
// graphics, marking by cell, ClearRect, ClearCols, InsertCols, RemoveCols, the sort column of
// SortSettings) the row of the table passes G's RemapCol of the shown column; where it takes
// a real row (GetCellsEx, SetCellsEx, HideRow, SetAllFloats), G's RemapRowInv. P has nothing
// hidden, so both maps are the identity there.
//
// Left out of the table, with the reason:
// - the per-cell graphic and decoration adders and removers (AddBitmap ... RemoveRotated,
//   CreateCellGraphic, FreeCellGraphic, GetCellGraphic and its readers): they reach the cell
//   through GetCellProperties by real column, as SetColors does, which is in the table
//   (AddCheckBox and GetCheckBoxState stand for them all);
// - the painting, sizing and hit tests (DrawGridCell, PaintCellGraphic, RepaintCell,
//   RepaintRow, RepaintCol, RepaintRect, InvalidateGridRect, CellRect, ButtonRect,
//   InNodeRect, MeasureCell, GetCellTextSize, AutoSizeCol, AutoSizeRow, SizeToLines,
//   StretchColumn, ScrollInView, MouseToCell): they answer pixels, and the pixels of a grid
//   with a hidden column differ from a plain grid's by the hidden column's width, which the
//   screen never shows; the mouse and keys that use them (a header click, a cell button, a
//   check box, a radio group, a double and a right click, F2 and typing, AutoSizeCol) run on
//   both grids in their own table (prueba_kav_grid_indices_entrada.cpp);
// - the clipboard (CopyToClipBoard, CopySelectionToClipboard, PasteFromClipboard, PasteText,
//   PasteFunc, PasteInCell): the offscreen platform's clipboard is one for every test
//   program, so a test of it lives with its own lock; its blocks are written and read by
//   SaveLinesToBinStream and LoadAtPointFromBinStream, whose public forms
//   (SaveRectToBinStream, LoadFromBinStream) are in the table;
// - the office, print and HTML-preview entry points (SaveToXLS, LoadFromXLS, SaveToDOC,
//   Print, PrintPreview, BuildPages): their writers take the cells through SaveCell over the
//   save range, as SaveToHTML and SaveToASCII do in the table;
// - the row nodes and grouping (AddNode, ContractNode, ExpandNode, Group, SubGroup,
//   GroupSum ...): a node's span counts real rows, so a grid without the hidden row has a
//   different node by construction;
// - the index maps themselves (RemapCol, RemapColInv, RemapRow, RemapRowInv, RealColIndex,
//   DisplColIndex, RealRowIndex, DisplRowIndex, GetRealCol, GetRealRow, IsHiddenColumn,
//   IsHiddenRow, HiddenRow, GetVisibleCol, SetVisibleCol, TotalColCount, TotalRowCount):
//   they answer the two index spaces and differ between G and P by definition;
// - the editors and validation (ShowEditControl, HideEditControl, UpdateEditingCell,
//   ValidateCell, RestoreCache): they act on the current cell through GetEditText and
//   SetEditText, in the table through SetCurrentCell and SetEditCell; an open editor while
//   rows move has its own tests;
// - RandomFill: its values are random; LinearFill: its texts name the real column;
// - the checker entries (CheckCell, CheckCells, CheckCol, CheckRow): without a checker they
//   change nothing and answer true; with one they write through SetCells by real column over
//   the ranges of CellRange, as AutoNumberRow does in the table;
// - SaveToFile with StoreHiddenCells: it writes the hidden column, which P has not; it has its
//   own test with the index tests.

#include "controles/comun/text_utils.h"
#include "controles/grid/button/grid_button.h"
#include "controles/grid/grid_support.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/base/streams.h"
#include "plataforma/gui/widgets/edit.h"
#include "tests/controles/grid/rejilla_prueba.h"
#include "tests/plataforma/gui/control_prueba.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <random>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Cols = 6, Rows = 7; // the shown columns and display rows of both grids
constexpr int ColOculta = 2, FilaOculta = 3;

// The text of shown cell (c, r): fixed cells, numbers in column 3, some empty cells in
// column 4, one cell of two lines and the rest by place.
std::string Valor(int c, int r) {
    if (c == 0 || r == 0) return "f" + std::to_string(c) + std::to_string(r);
    if (c == 3) return std::to_string((r * 37) % 11);
    if (c == 4) return r % 3 == 0 ? std::string() : "t" + std::to_string(r);
    if (c == 2 && r == 2) return "dos\r\nlineas";
    return "v" + std::to_string(c) + "_" + std::to_string(r);
}

std::string Leer(const std::string& Ruta) {
    std::ifstream in(Ruta, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Escribir(const std::string& Ruta, const std::string& Texto) {
    std::ofstream(Ruta, std::ios::binary) << Texto;
}

// Every shown cell of a grid, row by row, for the results of saves read back.
std::string Volcado(TKavStringGrid& G) {
    std::string s = std::to_string(G.GetColCount()) + "x" + std::to_string(G.GetRowCount());
    for (int r = 0; r < G.GetRowCount(); ++r) {
        s += "\n";
        for (int c = 0; c < G.GetColCount(); ++c)
            s += G.GetCells(G.RemapCol(c), r).str() + "|";
    }
    return s;
}

struct Caso {
    const char* nombre;
    // Reaches hidden cells by its definition (whole rows, the whole grid, a file that sets
    // the grid's size): the hidden cells are not compared.
    bool tocaOcultas;
    std::function<std::string(TKavStringGrid&, const std::string& Ruta)> hacer;
};

std::string B(bool b) {
    return b ? "1" : "0";
}
std::string N(double d) {
    std::ostringstream o;
    o << d;
    return o.str();
}

// Writes a file from the grid and reads it into a fresh grid with the given reader.
template <class Guardar, class Cargar>
std::string IdaYVuelta(TKavStringGrid& G, const std::string& Ruta, Guardar guardar, Cargar cargar) {
    guardar(G, Ruta);
    TKavStringGrid lector(nullptr);
    lector.SetStoreFixedCells(G.GetStoreFixedCells());
    cargar(lector, Ruta);
    return Volcado(lector);
}

// Wide cells among the shown ones: a character the code page has ("ß"), Greek, CJK, one
// whose stored bytes spell "<hi>" (U+3C68 U+693E) and one holding markup, drawn plain.
void PonerAnchas(TKavStringGrid& g) {
    g.SetWideCells(g.RemapCol(1), 1, u"Stra\u00DFe v");
    g.SetWideCells(g.RemapCol(3), 2, u"\u03A9mega 1");
    g.SetWideCells(g.RemapCol(4), 4, u"\u65E5\u672C a");
    g.SetWideCells(g.RemapCol(5), 5, u"\u3C68\u693E");
    g.SetWideCells(g.RemapCol(1), 6, u"<b>\u03C9</b>a");
}

// Every hit of a search from the first to the end, as shown cells.
std::string Recorrido(TKavStringGrid& g, const AnsiString& Text, TFindParameters Params) {
    std::string s;
    int n = 0;
    for (TPoint p = g.FindFirst(Text, Params); p != TPoint(-1, -1) && ++n < 60; p = g.FindNext())
        s += std::to_string(p.x) + "," + std::to_string(p.y) + ";";
    return s + "|";
}
std::string RecorridoAncho(TKavStringGrid& g, const WideString& Text, TFindParameters Params) {
    std::string s;
    int n = 0;
    for (TPoint p = g.FindWide(TPoint(-1, -1), Text, Params); p != TPoint(-1, -1) && ++n < 60;
         p = g.FindWide(p, Text, Params))
        s += std::to_string(p.x) + "," + std::to_string(p.y) + ";";
    return s + "|";
}

const std::vector<Caso>& Tabla() {
    static const std::vector<Caso> tabla = {
        // --- cells by index ---
        {"GetCells SetCells", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetCells(g.RemapCol(3), 2, "nuevo");
             return g.GetCells(g.RemapCol(4), 1).str() + g.GetCells(g.RemapCol(1), 5).str();
         }},
        {"GetCellEx SetCellEx", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetCellEx(g.RemapCol(5), 4, "ex");
             return g.GetCellEx(g.RemapCol(3), 6).str();
         }},
        {"GetCellsEx SetCellsEx", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetCellsEx(g.RemapCol(1), g.RemapRowInv(4), "real");
             return g.GetCellsEx(g.RemapCol(3), g.RemapRowInv(5)).str();
         }},
        {"GetWideCells SetWideCells", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetWideCells(g.RemapCol(3), 1, WideString(u"ancho"));
             return g.GetStrippedCell(g.RemapCol(3), 1).str() + B(g.IsWideCell(g.RemapCol(3), 1));
         }},
        {"GetInts SetInts GetFloats SetFloats", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetInts(g.RemapCol(5), 2, 42);
             g.SetFloats(g.RemapCol(1), 3, 2.5);
             return std::to_string(g.GetInts(g.RemapCol(3), 4)) + N(g.GetFloats(g.RemapCol(3), 6));
         }},
        {"GetAllFloats SetAllFloats", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetAllFloats(g.RemapCol(3), g.RemapRowInv(5), 7.25);
             return N(g.GetAllFloats(g.RemapCol(3), g.RemapRowInv(2)));
         }},
        {"GetCurrentCell SetCurrentCell SetEditCell", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetCol(2);
             g.SetRow(4);
             const std::string antes = g.GetCurrentCell().str();
             g.SetCurrentCell("actual");
             g.SetCol(3);
             g.SetEditCell("editada");
             return antes;
         }},
        {"GetFormattedCell SaveCell", false,
         [](TKavStringGrid& g, const std::string&) {
             return g.GetFormattedCell(g.RemapCol(4), 2).str() + g.SaveCell(g.RemapCol(5), 5).str();
         }},
        // --- per-cell properties ---
        {"SetColors SetAlignments SetFontStyles SetReadOnly", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetColors(g.RemapCol(3), 2, clRed);
             g.SetAlignments(g.RemapCol(4), 5, taRightJustify);
             g.SetFontStyles(g.RemapCol(1), 1, TFontStyles() << fsBold);
             g.SetReadOnly(g.RemapCol(5), 6, true);
             return B(g.GetReadOnly(g.RemapCol(5), 6)) + B(g.GetReadOnly(g.RemapCol(1), 6)) +
                    B(g.GetFontStyles(g.RemapCol(1), 1).Contains(fsBold));
         }},
        {"SetRowColor", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetRowColor(4, clYellow);
             return std::string();
         }},
        {"AddCheckBox GetCheckBoxState", false,
         [](TKavStringGrid& g, const std::string&) {
             g.AddCheckBox(g.RemapCol(3), 3, true, false);
             bool s = false;
             const bool hay = g.GetCheckBoxState(g.RemapCol(3), 3, s);
             return B(hay) + B(s);
         }},
        // --- searching and measuring ---
        {"IsCell", false,
         [](TKavStringGrid& g, const std::string&) {
             int c = -1, r = -1;
             const bool a = g.IsCell("v5_6", c, r);
             std::string s = B(a) + std::to_string(c) + "," + std::to_string(r);
             c = r = -1;
             return s + B(g.IsCell("t1", c, r)) + std::to_string(c) + "," + std::to_string(r);
         }},
        {"MaxLinesInRow MaxLinesInGrid MaxCharsInCol", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetMultilinecells(true);
             return std::to_string(g.MaxLinesInRow(2)) + std::to_string(g.MaxLinesInRow(5)) +
                    std::to_string(g.MaxLinesInGrid()) +
                    std::to_string(g.MaxCharsInCol(g.RemapCol(5)));
         }},
        {"ColumnSum ColumnMin ColumnMax RowSum", false,
         [](TKavStringGrid& g, const std::string&) {
             return N(g.ColumnSum(g.RemapCol(3), 1, 6)) + "/" +
                    N(g.ColumnMin(g.RemapCol(3), 1, 6)) + "/" +
                    N(g.ColumnMax(g.RemapCol(3), 2, 5)) + "/" +
                    N(g.RowSum(4, g.RemapCol(3), g.RemapCol(3)));
         }},
        // --- clearing ---
        {"ClearSelection", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetSelection({1, 2, 3, 4});
             g.ClearSelection();
             return std::string();
         }},
        {"ClearSelection por columnas sueltas", false,
         [](TKavStringGrid& g, const std::string&) {
             g.GetMouseActions()->SetDisjunctColSelect(true);
             g.SetColSelect(2, true);
             g.SetColSelect(4, true);
             g.ClearSelection();
             return std::string();
         }},
        {"ClearNormalRows", false,
         [](TKavStringGrid& g, const std::string&) {
             g.ClearNormalRows(2, 2);
             return std::string();
         }},
        {"ClearRect ClearCols ClearNormalCols", false,
         [](TKavStringGrid& g, const std::string&) {
             g.ClearRect(g.RemapCol(3), 1, g.RemapCol(4), 2);
             g.ClearCols(g.RemapCol(5), 1);
             g.ClearNormalCols(g.RemapCol(1), 1);
             return std::string();
         }},
        {"ClearRows", true,
         [](TKavStringGrid& g, const std::string&) {
             g.ClearRows(3, 2);
             return std::string();
         }},
        {"ClearNormalCells", true,
         [](TKavStringGrid& g, const std::string&) {
             g.ClearNormalCells();
             return std::string();
         }},
        {"Clear", true,
         [](TKavStringGrid& g, const std::string&) {
             g.Clear();
             return std::string();
         }},
        {"TextFill", true,
         [](TKavStringGrid& g, const std::string&) {
             g.TextFill(false, "lleno");
             return std::string();
         }},
        // --- rows ---
        {"InsertRows", false,
         [](TKavStringGrid& g, const std::string&) {
             g.InsertRows(2, 2);
             return std::string();
         }},
        {"RemoveRows", false,
         [](TKavStringGrid& g, const std::string&) {
             g.RemoveRows(2, 2);
             return std::string();
         }},
        {"RemoveRowsEx", false,
         [](TKavStringGrid& g, const std::string&) {
             g.RemoveRowsEx(4, 1);
             return std::string();
         }},
        {"AddRow DoInsertRow DoDeleteRow", false,
         [](TKavStringGrid& g, const std::string&) {
             g.AddRow();
             g.DoInsertRow(3);
             g.DoDeleteRow(5);
             return std::to_string(g.GetRowCount());
         }},
        {"SwapRows MoveRow", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SwapRows(1, 5);
             g.MoveRow(2, 4);
             return std::string();
         }},
        {"RemoveDuplicates", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetCells(g.RemapCol(5), 4, "v5_2");
             g.RemoveDuplicates(5, true);
             return std::to_string(g.GetRowCount());
         }},
        {"SelectRows RemoveSelectedRows", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SelectRows(2, 2);
             g.RemoveSelectedRows();
             return std::to_string(g.GetRowCount());
         }},
        {"HideRow UnHideRow", false,
         [](TKavStringGrid& g, const std::string&) {
             const int real = g.RemapRowInv(5);
             g.HideRow(real);
             const std::string s = std::to_string(g.GetRowCount()) + g.GetCells(1, 5).str();
             g.UnHideRow(real);
             return s + std::to_string(g.GetRowCount());
         }},
        {"SortByColumn QSort", false,
         [](TKavStringGrid& g, const std::string&) {
             g.GetSortSettings()->SetColumn(g.RemapCol(3));
             g.QSort();
             return std::string();
         }},
        // --- columns ---
        // A column removed goes from every row, hidden rows too.
        {"InsertCols RemoveCols", true,
         [](TKavStringGrid& g, const std::string&) {
             g.InsertCols(g.RemapCol(4), 1);
             g.RemoveCols(g.RemapCol(1), 1);
             return std::to_string(g.GetColCount());
         }},
        {"AutoNumberCol", false,
         [](TKavStringGrid& g, const std::string&) {
             g.AutoNumberCol(g.RemapCol(5));
             return std::string();
         }},
        {"AutoNumberRow", false,
         [](TKavStringGrid& g, const std::string&) {
             g.AutoNumberRow(4);
             return std::string();
         }},
        // A column's cells in the hidden rows move with it.
        {"SwapColumns", true,
         [](TKavStringGrid& g, const std::string&) {
             g.SwapColumns(g.RemapCol(1), g.RemapCol(4));
             return std::string();
         }},
        {"MoveColumn", true,
         [](TKavStringGrid& g, const std::string&) {
             g.MoveColumn(4, 1);
             return g.GetCells(g.RemapCol(1), 2).str();
         }},
        // Joins the hidden rows' cells too, so that removing the second column loses none.
        {"MergeCols", true,
         [](TKavStringGrid& g, const std::string&) {
             g.MergeCols(g.RemapCol(1), g.RemapCol(4), "+");
             return std::string();
         }},
        {"SetAllColWidths GetAllColWidths", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetAllColWidths(g.RemapCol(4), 91);
             return std::to_string(g.GetAllColWidths(g.RemapCol(4))) +
                    std::to_string(g.GetColWidths(4));
         }},
        {"SetObjectsEx GetObjectsEx", false,
         [](TKavStringGrid& g, const std::string&) {
             static TObject marca;
             g.SetObjectsEx(g.RemapCol(4), g.RemapRowInv(2), &marca);
             return B(g.GetObjectsEx(g.RemapCol(4), g.RemapRowInv(2)) == &marca) +
                    B(g.GetObjects(g.RemapCol(4), 2) == &marca) +
                    B(g.GetObjectsEx(g.RemapCol(5), g.RemapRowInv(2)) == &marca);
         }},
        {"RemoveRowsInternal", false,
         [](TKavStringGrid& g, const std::string&) {
             g.RemoveRowsInternal(2, 2);
             return std::to_string(g.GetRowCount());
         }},
        {"IRemoveRows", false,
         [](TKavStringGrid& g, const std::string&) {
             g.IRemoveRows(4, 1, true);
             return std::to_string(g.GetRowCount());
         }},
        {"SetRowModified GetRowModified", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SetRowModified(4, true);
             return B(g.GetRowModified(4)) + B(g.GetRowModified(3));
         }},
        {"SetRowSelect RemoveUnSelectedRows", false,
         [](TKavStringGrid& g, const std::string&) {
             g.GetMouseActions()->SetDisjunctRowSelect(true);
             g.SetRowSelect(2, true);
             g.SetRowSelect(5, true);
             const std::string s = B(g.GetRowSelect(5)) + B(g.GetRowSelect(4));
             g.RemoveUnSelectedRows();
             return s + std::to_string(g.GetRowCount());
         }},
        {"SelectRows HideSelectedRows", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SelectRows(2, 2);
             g.HideSelectedRows();
             return std::to_string(g.GetRowCount()) + g.GetCells(g.RemapCol(1), 2).str();
         }},
        {"SelectRange SelectToRowSelect HideUnSelectedRows", false,
         [](TKavStringGrid& g, const std::string&) {
             g.GetMouseActions()->SetDisjunctRowSelect(true);
             g.SelectRange(1, 3, 4, 5);
             g.SelectToRowSelect(false);
             g.HideUnSelectedRows();
             return std::to_string(g.GetRowCount()) + g.GetCells(g.RemapCol(1), 1).str();
         }},
        // --- selection ---
        {"SelectRange IsSelected GetRowSelect SelectedText", false,
         [](TKavStringGrid& g, const std::string&) {
             g.SelectRange(1, 3, 2, 4);
             return B(g.IsSelected(2, 3)) + B(g.IsSelected(4, 3)) + B(g.GetRowSelect(4)) +
                    g.SelectedText().str() + std::to_string(g.GetSelectedCellsCount());
         }},
        {"SelectCols con columnas sueltas", false,
         [](TKavStringGrid& g, const std::string&) {
             g.GetMouseActions()->SetDisjunctColSelect(true);
             g.SelectCols(2, 2);
             return B(g.GetColSelect(2)) + B(g.GetColSelect(3)) + B(g.GetColSelect(4)) +
                    std::to_string(g.GetColSelectCount());
         }},
        // --- merged cells ---
        {"MergeCells BaseCell CellSpan", false,
         [](TKavStringGrid& g, const std::string&) {
             g.MergeCells(g.RemapCol(3), 2, 2, 3);
             const TPoint b = g.BaseCell(g.RemapCol(4), 4);
             const TPoint s = g.CellSpan(g.RemapCol(3), 2);
             return std::to_string(g.RemapColInv(b.x)) + "," + std::to_string(b.y) + " " +
                    std::to_string(s.x) + "," + std::to_string(s.y) +
                    B(g.IsMergedCell(g.RemapCol(4), 3));
         }},
        {"MergeColumnCells SplitColumnCells", false,
         [](TKavStringGrid& g, const std::string&) {
             for (int r = 2; r < 6; ++r)
                 g.SetCells(g.RemapCol(4), r, "igual");
             g.MergeColumnCells(g.RemapCol(4), true);
             const std::string s = std::to_string(g.CellSpan(g.RemapCol(4), 2).y) +
                                   B(g.IsMergedCell(g.RemapCol(4), 5));
             g.SplitColumnCells(g.RemapCol(4));
             return s + B(g.IsMergedCell(g.RemapCol(4), 3));
         }},
        {"MergeRowCells SplitRowCells", false,
         [](TKavStringGrid& g, const std::string&) {
             for (int c = 3; c < 6; ++c)
                 g.SetCells(g.RemapCol(c), 4, "igual");
             g.MergeRowCells(4, true);
             const std::string s = std::to_string(g.CellSpan(g.RemapCol(3), 4).x) +
                                   B(g.IsMergedCell(g.RemapCol(5), 4));
             g.SplitRowCells(4);
             return s + B(g.IsMergedCell(g.RemapCol(5), 4));
         }},
        {"MergeCells SplitCells", false,
         [](TKavStringGrid& g, const std::string&) {
             g.MergeCells(g.RemapCol(1), 4, 4, 2);
             const std::string s = B(g.IsMergedCell(g.RemapCol(5), 5));
             g.SplitCells(g.RemapCol(1), 4);
             return s + B(g.IsMergedCell(g.RemapCol(5), 5));
         }},
        {"MergeCells a traves de la fila oculta", false,
         [](TKavStringGrid& g, const std::string&) {
             g.MergeCells(g.RemapCol(1), 2, 1, 3);
             const TPoint b = g.BaseCell(g.RemapCol(1), 3);
             g.SetCellEx(g.RemapCol(1), 4, "fundida");
             return std::to_string(b.x) + "," + std::to_string(b.y);
         }},
        // --- marking and checking ---
        {"HilightInCell HilightInCol MarkInRow UnHilightInCol", false,
         [](TKavStringGrid& g, const std::string&) {
             g.HilightInCell(g.RemapCol(1), 2, "v", true);
             g.HilightInCol(false, true, g.RemapCol(5), "5");
             g.MarkInRow(false, true, 3, "_");
             g.UnHilightInCol(false, g.RemapCol(5));
             return std::string();
         }},
        {"Find FindNext FindWide con celdas anchas y un bloque", false,
         [](TKavStringGrid& g, const std::string&) {
             PonerAnchas(g);
             g.MergeCells(g.RemapCol(3), 2, 2, 2);
             g.SetCol(4);
             g.SetRow(3);
             std::string s;
             for (TFindParameters p :
                  {TFindParameters{}, TFindParameters{fnDirectionLeftRight},
                   TFindParameters{fnBackward}, TFindParameters{fnIncludeFixed, fnBackward},
                   TFindParameters{fnFindInCurrentCol}, TFindParameters{fnFindInCurrentRow}})
                 for (const char* t : {"v", "STRA", "a", "|", "1", "\"\""})
                     s += Recorrido(g, t, p);
             s += Recorrido(g, "*a", {fnMatchRegular}) + Recorrido(g, "<b>", {fnIgnoreHTMLTags});
             s += RecorridoAncho(g, u"\u03C9", {}) + RecorridoAncho(g, u"?mega*", {fnMatchRegular}) +
                  RecorridoAncho(g, u"\u65E5", {fnBackward, fnDirectionLeftRight});
             return s;
         }},
        {"HilightInGrid MarkInRow UnHilightInGrid UnMarkInGrid con celdas anchas", false,
         [](TKavStringGrid& g, const std::string&) {
             PonerAnchas(g);
             g.HilightInGrid(false, false, "a");
             g.MarkInRow(false, true, 5, "v");
             g.HilightInCol(true, true, g.RemapCol(5), "_");
             const std::string marcada = Volcado(g);
             g.UnHilightInGrid(false);
             g.UnMarkInGrid(true);
             g.UnHilightInCol(true, g.RemapCol(5));
             return marcada;
         }},
        {"HilightInGrid HideColumn UnHilightInGrid UnHideColumn", false,
         [](TKavStringGrid& g, const std::string&) {
             PonerAnchas(g);
             g.HilightInGrid(false, true, "v");
             const int real = g.RemapCol(4);
             g.HideColumn(real);
             g.UnHilightInGrid(false);
             g.UnHideColumn(real);
             return std::string();
         }},
        {"la barra de busqueda con el resaltado", false,
         [](TKavStringGrid& g, const std::string&) {
             PonerAnchas(g);
             TSearchPanel* panel = g.GetSearchPanel();
             panel->GetSearchEdit()->SetText("s");
             panel->GetHighlightButton()->SetDown(true);
             std::string s;
             for (const char* t : {"st", "str", "v", "|", "a"}) {
                 panel->GetSearchEdit()->SetText(t);
                 s += std::to_string(g.GetLastFound().x) + "," +
                      std::to_string(g.GetLastFound().y) + Volcado(g) + ";";
             }
             panel->GetSearchEdit()->SetText("");
             return s;
         }},
        // --- saves, read into a fresh plain grid ---
        {"SaveToFile", false,
         [](TKavStringGrid& g, const std::string& ruta) {
             return IdaYVuelta(
                 g, ruta, [](TKavStringGrid& x, const std::string& f) { x.SaveToFile(f.c_str()); },
                 [](TKavStringGrid& x, const std::string& f) { x.LoadFromFile(f.c_str()); });
         }},
        {"SaveToBinFile", false,
         [](TKavStringGrid& g, const std::string& ruta) {
             return IdaYVuelta(
                 g, ruta,
                 [](TKavStringGrid& x, const std::string& f) { x.SaveToBinFile(f.c_str()); },
                 [](TKavStringGrid& x, const std::string& f) { x.LoadFromBinFile(f.c_str()); });
         }},
        {"SaveRectToBinStream LoadFromBinStream", false,
         [](TKavStringGrid& g, const std::string&) {
             TMemoryStream m;
             g.SaveRectToBinStream(TRect(1, 1, 4, 5), &m);
             m.SetPosition(0);
             TKavStringGrid lector(nullptr);
             lector.SetColCount(Cols);
             lector.SetRowCount(Rows);
             lector.LoadFromBinStream(&m);
             return Volcado(lector);
         }},
        {"SaveToStream", false,
         [](TKavStringGrid& g, const std::string&) {
             TMemoryStream m;
             g.SaveToStream(&m);
             m.SetPosition(0);
             TKavStringGrid lector(nullptr);
             lector.LoadFromStream(&m);
             return Volcado(lector);
         }},
        {"SaveToCSV", false,
         [](TKavStringGrid& g, const std::string& ruta) {
             g.SaveToCSV(ruta.c_str());
             return Leer(ruta);
         }},
        {"SaveToXML", false,
         [](TKavStringGrid& g, const std::string& ruta) {
             g.SaveToXML(ruta.c_str(), "lista", "fila", nullptr);
             return Leer(ruta);
         }},
        {"SaveToHTML", false,
         [](TKavStringGrid& g, const std::string& ruta) {
             g.SaveToHTML(ruta.c_str());
             return Leer(ruta);
         }},
        {"SaveToASCII", false,
         [](TKavStringGrid& g, const std::string& ruta) {
             g.SaveToASCII(ruta.c_str());
             return Leer(ruta);
         }},
        {"AppendToCSV", false,
         [](TKavStringGrid& g, const std::string& ruta) {
             Escribir(ruta, "antes\r\n");
             g.AppendToCSV(ruta.c_str());
             return Leer(ruta);
         }},
        {"AppendToASCII", false,
         [](TKavStringGrid& g, const std::string& ruta) {
             Escribir(ruta, "antes\r\n");
             g.AppendToASCII(ruta.c_str());
             return Leer(ruta);
         }},
        {"SaveToFixed", false,
         [](TKavStringGrid& g, const std::string& ruta) {
             TIntList anchos(0, 0);
             g.SaveToFixed(ruta.c_str(), &anchos);
             return Leer(ruta);
         }},
        // --- reads of the same file into each grid ---
        {"LoadFromCSV", false,
         [](TKavStringGrid& g, const std::string& ruta) {
             Escribir(ruta, "uno,dos,tres,cuatro\r\ncinco,,siete,ocho\r\n");
             g.LoadFromCSV(ruta.c_str());
             return std::string();
         }},
        {"InsertFromCSV", false,
         [](TKavStringGrid& g, const std::string& ruta) {
             Escribir(ruta, "uno,dos,tres\r\n");
             g.InsertFromCSV(ruta.c_str());
             return std::string();
         }},
        // The read sizes the grid to the file's records: the rows beyond go, hidden or not.
        {"LoadFromXML", true,
         [](TKavStringGrid& g, const std::string& ruta) {
             Escribir(ruta, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<l>\r\n"
                            "<f>\r\n<FIELD0>a</FIELD0>\r\n<FIELD2>c</FIELD2>\r\n</f>\r\n"
                            "<f>\r\n<FIELD3>d</FIELD3>\r\n</f>\r\n</l>\r\n");
             g.LoadFromXML(ruta.c_str(), false);
             return std::string();
         }},
        {"LoadFromFile", false,
         [](TKavStringGrid& g, const std::string& ruta) {
             Escribir(ruta, "5,6\r\ncw 2,70\r\n1,1,a\r\n2,2,b\r\n4,5,c\r\n");
             g.LoadFromFile(ruta.c_str());
             return std::to_string(g.GetColWidths(2));
         }},
        // Sets the column count: the hidden rows keep the columns that stay.
        {"LoadFromFixed", true,
         [](TKavStringGrid& g, const std::string& ruta) {
             Escribir(ruta, "uno  dos  tres\r\ncuatrocinco seis\r\n");
             TIntList posiciones(0, 0);
             posiciones.Add(1);
             posiciones.Add(6);
             posiciones.Add(11);
             g.LoadFromFixed(ruta.c_str(), &posiciones);
             return std::string();
         }},
        {"LoadFromStream", false,
         [](TKavStringGrid& g, const std::string&) {
             const std::string imagen = "5,6\r\n1,0,a\r\n2,3,b\r\n";
             TMemoryStream m;
             m.WriteBuffer(imagen.data(), static_cast<int64_t>(imagen.size()));
             m.SetPosition(0);
             g.LoadFromStream(&m);
             return std::string();
         }},
    };
    return tabla;
}

class Metamorfica : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ventana = std::make_unique<VentanaPrueba>();
        ventana->SetBounds(0, 0, 700, 500);
    }

    // P: the shown cells alone. G: the same with real column ColOculta and real row
    // FilaOculta hidden (and, with Filtro, a row the filter hides, real row 6).
    Rejilla* Plana() {
        auto* p = new Rejilla(ventana.get(), ventana.get());
        p->SetColCountEx(Cols);
        p->SetRowCountEx(Rows);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                p->SetCells(c, r, Valor(c, r).c_str());
        if (GetParam()) Filtrar(*p);
        return p;
    }
    Rejilla* ConOcultas() {
        auto* g = new Rejilla(ventana.get(), ventana.get());
        const bool filtro = GetParam();
        const int filas = Rows + 1 + (filtro ? 1 : 0);
        g->SetColCountEx(Cols + 1);
        g->SetRowCountEx(filas);
        // The real rows: the shown ones in order with the hidden row at FilaOculta and the
        // filtered one at 6.
        int d = 0;
        for (int r = 0; r < filas; ++r) {
            const bool oculta = r == FilaOculta, filtrada = filtro && r == 6;
            for (int c = 0; c < Cols + 1; ++c) {
                const int sc = c < ColOculta ? c : c - 1;
                std::string t;
                if (oculta)
                    t = "h" + std::to_string(c);
                else if (filtrada)
                    t = c == 4 ? "99" : "filtrada" + std::to_string(c);
                else if (c == ColOculta)
                    t = "H" + std::to_string(r);
                else
                    t = Valor(sc, d);
                g->SetCells(c, r, t.c_str());
            }
            if (!oculta && !filtrada) ++d;
        }
        // Wide hidden cells whose stored bytes spell "<hi>": the marks never touch them.
        g->SetWideCells(ColOculta, 1, u"\u3C68\u693E");
        g->SetWideCells(1, FilaOculta, u"\u03A9\u3C68\u693E");
        g->HideColumn(ColOculta);
        g->HideRow(FilaOculta);
        if (filtro) Filtrar(*g);
        // What the hidden cells hold: the hidden column by row, the hidden rows whole.
        for (int r = 0; r < g->GetRowCount(); ++r)
            columnaOculta[g->GetRowId(r).Value()] = g->GetCells(ColOculta, r).str();
        for (int i = 0; i < g->NumHiddenRows(); ++i)
            filasOcultas.push_back(FilaOcultaComoTexto(*g, i));
        return g;
    }
    // Rows whose column 3 reads 50 or more are filtered away (none of P's).
    static void Filtrar(TKavStringGrid& x) {
        TFilterData* f = x.GetFilter()->Add();
        f->SetColumn(x.RemapCol(3));
        f->SetCondition("<50");
        x.SetFilterActive(true);
    }
    static std::string FilaOcultaComoTexto(TKavStringGrid& g, int Item) {
        const auto* item = static_cast<const TGridItem*>(g.GetHiddenRowList()->GetItem(Item));
        std::string s = std::to_string(item->GetRowId().Value()) + ":";
        for (int c = 0; c < g.TotalColCount(); ++c)
            if (!g.GetCellsEx(c, item->GetIdx()).IsEmpty())
                s += g.GetCellsEx(c, item->GetIdx()).str() + "|";
        return s;
    }

    // The differences of G from P in what is shown, and of G's hidden cells from before.
    std::string Diferencias(Rejilla& g, Rejilla& p, bool ComparaOcultas) {
        std::ostringstream d;
        if (g.GetColCount() != p.GetColCount())
            d << "columnas " << g.GetColCount() << " frente a " << p.GetColCount() << "\n";
        if (g.GetRowCount() != p.GetRowCount())
            d << "filas " << g.GetRowCount() << " frente a " << p.GetRowCount() << "\n";
        const int cols = std::min(g.GetColCount(), p.GetColCount());
        const int rows = std::min(g.GetRowCount(), p.GetRowCount());
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const int rc = g.RemapCol(c);
                if (g.GetCells(rc, r) != p.GetCells(c, r))
                    d << "(" << c << "," << r << ") '" << g.GetCells(rc, r).str() << "' frente a '"
                      << p.GetCells(c, r).str() << "'\n";
                if (g.GetColors(rc, r) != p.GetColors(c, r) ||
                    g.GetAlignments(rc, r) != p.GetAlignments(c, r))
                    d << "(" << c << "," << r << ") propiedades\n";
                const TPoint bg = g.BaseCell(rc, r), bp = p.BaseCell(c, r);
                if (g.RemapColInv(bg.x) != bp.x || bg.y != bp.y)
                    d << "(" << c << "," << r << ") base " << g.RemapColInv(bg.x) << "," << bg.y
                      << " frente a " << bp.x << "," << bp.y << "\n";
            }
        if (!ComparaOcultas) return d.str();
        int oculta = -1;
        for (int c = 0; c < g.TotalColCount() && oculta < 0; ++c)
            if (g.IsHiddenColumn(c)) oculta = c;
        if (oculta < 0) {
            d << "la columna oculta se fue\n";
        } else {
            for (int r = 0; r < g.GetRowCount(); ++r) {
                const auto it = columnaOculta.find(g.GetRowId(r).Value());
                const std::string antes = it == columnaOculta.end() ? "" : it->second;
                if (g.GetCells(oculta, r).str() != antes)
                    d << "oculta en la fila " << r << ": '" << g.GetCells(oculta, r).str()
                      << "' frente a '" << antes << "'\n";
            }
        }
        std::vector<std::string> ahora;
        for (int i = 0; i < g.NumHiddenRows(); ++i)
            ahora.push_back(FilaOcultaComoTexto(g, i));
        for (const std::string& f : filasOcultas)
            if (std::find(ahora.begin(), ahora.end(), f) == ahora.end())
                d << "fila oculta cambiada: " << f << "\n";
        return d.str();
    }

    std::unique_ptr<VentanaPrueba> ventana;
    std::map<uint64_t, std::string> columnaOculta;
    std::vector<std::string> filasOcultas;
};

TEST_P(Metamorfica, LaRejillaConOcultasSeComportaComoLaPlana) {
    for (const Caso& caso : Tabla()) {
        SCOPED_TRACE(caso.nombre);
        columnaOculta.clear();
        filasOcultas.clear();
        Rejilla* g = ConOcultas();
        Rejilla* p = Plana();
        ASSERT_EQ(Diferencias(*g, *p, true), "") << "al empezar";
        // Each instance its own files: the instances may run at once.
        const std::string base = testing::TempDir() + "metamorfica_" + std::to_string(getpid()) +
                                 (GetParam() ? "_f_" : "_");
        std::string rg, rp;
        ASSERT_NO_THROW(rg = caso.hacer(*g, base + "g"));
        ASSERT_NO_THROW(rp = caso.hacer(*p, base + "p"));
        EXPECT_EQ(rg, rp);
        // A load that replaces the rows takes the filter off first: the rows the filter hid
        // (and those hidden by hand) come back and take the file's lines, which the plain
        // grid has no counterpart of.
        const std::string nombre = caso.nombre;
        if (GetParam() && (nombre == "LoadFromCSV" || nombre == "LoadFromFile" ||
                           nombre == "LoadFromStream")) {
            EXPECT_FALSE(g->GetFilterActive());
            EXPECT_EQ(g->NumHiddenRows(), 0);
        } else {
            EXPECT_EQ(Diferencias(*g, *p, !caso.tocaOcultas), "");
        }
        delete g;
        delete p;
    }
}

INSTANTIATE_TEST_SUITE_P(ConYSinFiltro, Metamorfica, ::testing::Bool());

// Marks, searches, merged blocks and hidden columns drawn at random, each axis its own draw
// (what each shown cell holds, which operation, its options, its text), on G and P: what each
// answers and every shown cell must agree after each step, and the hidden cells stay as they
// were. At the end every mark is taken away: each 8-bit cell not merged reads its first text
// without tags, and each wide cell is exactly as stored. QUENBAR_SEMILLAS sets how many seeds
// run after the kept ones.
class MarcasYBusquedasAlAzar : public Metamorfica {
protected:
    // A draw of 0 .. N - 1.
    int Azar(int N) { return static_cast<int>(azar() % static_cast<unsigned>(N)); }
    template <class T> const T& Uno(const std::vector<T>& V) { return V[Azar(int(V.size()))]; }
    void Correr(unsigned Semilla);
    std::mt19937 azar;
};

void MarcasYBusquedasAlAzar::Correr(unsigned Semilla) {
    azar.seed(Semilla);
    columnaOculta.clear();
    filasOcultas.clear();
    std::unique_ptr<Rejilla> g(ConOcultas()), p(Plana());
    const std::vector<const char*> ocho = {"casa",  "Straße v", "a<b>a</b>", "<hi>x</hi>y",
                                           "v1 ha", "",         "e<e>e</e>", "A ß a"};
    const std::vector<std::u16string> anchos = {
        u"\u03A9mega",    u"\u65E5\u672Ca",  u"Stra\u00DFe", u"\u3C68\u693E",
        u"<b>\u03C9</b>", u"\u03B1\u03B2 a", u"\u3C65\u3E61"};
    const std::vector<const char*> agujas = {"a",  "A", "casa", "v",   "|", "\\", "<hi>",
                                             "hi", "ß", "STRA", "*a*", "?", "e",  "\"\""};
    const std::vector<std::u16string> agujasAnchas = {u"\u03C9", u"\u03A9",   u"\u65E5", u"a",
                                                      u"?mega",  u"*\u3C68*", u"\u00DF"};
    const std::vector<TFindParameter> opciones = {
        fnMatchCase,        fnMatchFull,        fnMatchRegular, fnDirectionLeftRight, fnMatchStart,
        fnFindInCurrentRow, fnFindInCurrentCol, fnIncludeFixed, fnIgnoreHTMLTags,     fnBackward};
    // What the shown normal cells hold (column 3 keeps the numbers the filter reads).
    std::map<std::pair<int, int>, AnsiString> primero;
    for (int r = 1; r < Rows; ++r)
        for (int c = 1; c < Cols; ++c) {
            if (c == 3) continue;
            const int clase = Azar(3);
            const AnsiString t8 = clase == 1 ? AnsiString(Uno(ocho)) : AnsiString();
            const std::u16string w = clase == 2 ? Uno(anchos) : std::u16string();
            for (TKavStringGrid* x :
                 {static_cast<TKavStringGrid*>(g.get()), static_cast<TKavStringGrid*>(p.get())}) {
                if (clase == 1) x->SetCells(x->RemapCol(c), r, t8);
                if (clase == 2) x->SetWideCells(x->RemapCol(c), r, w);
            }
        }
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            primero[{c, r}] = p->GetCells(c, r);
    ASSERT_EQ(Diferencias(*g, *p, true), "") << "seed " << Semilla << " al empezar";

    // One step's draws; each operation takes those it needs.
    struct Sorteo {
        bool fijas, mayus;
        int col, fila;
        AnsiString aguja;
        WideString agujaAncha;
        TFindParameters params;
    };
    struct Operacion {
        const char* nombre;
        std::function<std::string(TKavStringGrid&, const Sorteo&)> hacer;
    };
    TKavStringGrid* const conOcultas = g.get();
    const std::vector<Operacion> operaciones = {
        {"HilightInGrid",
         [](TKavStringGrid& x, const Sorteo& s) {
             x.HilightInGrid(s.fijas, s.mayus, s.aguja);
             return std::string();
         }},
        {"UnHilightInGrid UnMarkInRow",
         [](TKavStringGrid& x, const Sorteo& s) {
             x.UnHilightInGrid(s.fijas);
             x.UnMarkInRow(!s.fijas, s.fila);
             return std::string();
         }},
        {"MarkInRow MarkInGrid",
         [](TKavStringGrid& x, const Sorteo& s) {
             x.MarkInRow(s.fijas, s.mayus, s.fila, s.aguja);
             x.MarkInGrid(!s.fijas, s.mayus, s.aguja);
             return std::string();
         }},
        {"UnMarkInGrid UnHilightInCol",
         [](TKavStringGrid& x, const Sorteo& s) {
             x.UnMarkInGrid(s.fijas);
             x.UnHilightInCol(s.fijas, x.RemapCol(s.col));
             return std::string();
         }},
        {"HilightInCol MarkInCol",
         [](TKavStringGrid& x, const Sorteo& s) {
             x.HilightInCol(s.fijas, s.mayus, x.RemapCol(s.col), s.aguja);
             x.MarkInCol(!s.fijas, s.mayus, x.RemapCol(s.col), s.aguja);
             return std::string();
         }},
        {"UnHilightInRow UnHilightInCell UnMarkInCol",
         [](TKavStringGrid& x, const Sorteo& s) {
             x.UnHilightInRow(s.fijas, s.fila);
             x.UnHilightInCell(x.RemapCol(s.col), s.fila);
             x.UnMarkInCol(s.fijas, x.RemapCol(s.col));
             return std::string();
         }},
        {"Find FindNext",
         [](TKavStringGrid& x, const Sorteo& s) {
             x.SetCol(s.col);
             x.SetRow(s.fila);
             return Recorrido(x, s.aguja, s.params);
         }},
        {"FindWide",
         [](TKavStringGrid& x, const Sorteo& s) {
             x.SetCol(s.col);
             x.SetRow(s.fila);
             return RecorridoAncho(x, s.agujaAncha, s.params);
         }},
        // A block that does not take in G's hidden column.
        {"MergeCells",
         [conOcultas](TKavStringGrid& x, const Sorteo& s) {
             if (s.col + 1 < Cols && s.fila + 1 < Rows &&
                 conOcultas->RemapCol(s.col + 1) == conOcultas->RemapCol(s.col) + 1)
                 x.MergeCells(x.RemapCol(s.col), s.fila, 2, 2);
             return std::string();
         }},
        {"HideColumn UnHilightInGrid UnMarkInGrid UnHideColumn",
         [](TKavStringGrid& x, const Sorteo& s) {
             const int real = x.RemapCol(s.col);
             x.HideColumn(real);
             x.UnHilightInGrid(s.fijas);
             x.UnMarkInGrid(!s.fijas);
             x.UnHideColumn(real);
             return std::string();
         }},
        {"HilightInCell MarkInCell UnMarkInCell",
         [](TKavStringGrid& x, const Sorteo& s) {
             x.HilightInCell(x.RemapCol(s.col), s.fila, s.aguja, s.mayus);
             x.MarkInCell(x.RemapCol(s.col), s.fila, s.aguja, !s.mayus);
             const std::string marcada = x.GetCells(x.RemapCol(s.col), s.fila).str();
             x.UnMarkInCell(x.RemapCol(s.col), s.fila);
             return marcada;
         }},
    };

    const int pasos = 1 + Azar(8);
    for (int paso = 0; paso < pasos; ++paso) {
        const Operacion& op = Uno(operaciones);
        Sorteo s;
        s.fijas = Azar(2);
        s.mayus = Azar(2);
        s.col = 1 + Azar(Cols - 1);
        s.fila = 1 + Azar(Rows - 1);
        s.aguja = Uno(agujas);
        s.agujaAncha = WideString(Uno(agujasAnchas));
        for (TFindParameter o : opciones)
            if (Azar(4) == 0) s.params << o;
        const std::string rg = op.hacer(*g, s), rp = op.hacer(*p, s);
        ASSERT_EQ(rg, rp) << "seed " << Semilla << " step " << paso << " " << op.nombre;
        ASSERT_EQ(Diferencias(*g, *p, true), "")
            << "seed " << Semilla << " step " << paso << " " << op.nombre;
    }
    g->UnHilightInGrid(true);
    g->UnMarkInGrid(true);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const int rc = g->RemapCol(c);
            if (g->IsMergedCell(rc, r)) continue;
            const AnsiString antes = primero[{c, r}];
            const AnsiString esperado =
                IsWideStr(antes) ? antes
                                 : TKavStringGrid::UnMarkText(TKavStringGrid::UnHilightText(antes));
            EXPECT_EQ(g->GetCells(rc, r), esperado)
                << "seed " << Semilla << " (" << c << "," << r << ")";
        }
}

TEST_P(MarcasYBusquedasAlAzar, LaRejillaConOcultasMarcaYBuscaComoLaPlana) {
    // Seeds that found faults, shrunk: none yet.
    for (unsigned semilla : std::vector<unsigned>{})
        Correr(semilla);
    unsigned cuantas = 150;
    if (const char* n = std::getenv("QUENBAR_SEMILLAS")) cuantas = std::stoul(n);
    for (unsigned semilla = 1; semilla <= cuantas && !HasFatalFailure(); ++semilla)
        Correr(semilla);
}

INSTANTIATE_TEST_SUITE_P(ConYSinFiltro, MarcasYBusquedasAlAzar, ::testing::Bool());

} // namespace
