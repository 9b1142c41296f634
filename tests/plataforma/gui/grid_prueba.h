/*
 * Each override records what it is given and then, except the drop hook, calls the TStringGrid
 * version, so the grid paints and resizes as usual while a test reads the vectors and counters
 * afterwards. The using declarations make protected grid members callable from tests. The class
 * never clears its records, so a test that wants fresh ones empties them itself.
 */
#pragma once
// A string grid for the tests: it records the cells painted (with their rectangles and
// states) and the rows handed to the drop hook, and sits borderless in a shown window.

#include "tests/plataforma/gui/control_prueba.h"

#include "plataforma/gui/grid/grids.h"

#include <memory>
#include <vector>

struct CeldaPintada {
    int col, row;
    TRect rect;
    TGridDrawState state;
};

class RejillaPrueba : public TStringGrid {
public:
    // SetParent runs only for a non-null parent, so a grid built with null stays unparented.
    explicit RejillaPrueba(TWinControl* parent, int w = 200, int h = 100) : TStringGrid(parent) {
        SetBorderStyle(bsNone);
        SetScrollBars(ssNone);
        SetBounds(0, 0, w, h);
        if (parent) SetParent(parent);
    }
    using TCustomGrid::CalcMaxTopLeft;
    using TCustomGrid::MoveCurrent;
    using TStringGrid::AddRowLevels;
    using TStringGrid::ClearRowLevels;
    using TStringGrid::PutStoreRow;
    using TStringGrid::RemoveStoreCols;
    using TStringGrid::SetRowLevel;
    using TStringGrid::TakeStoreRow;

    std::vector<CeldaPintada> pintadas;
    std::vector<std::pair<int, int>> soltadas; // RowsDropping(first, last)
    std::vector<TObject*> objetosSoltados;
    int cambiosTamano = 0, cambiosVista = 0;

    // Returns the earliest record for the cell when it was painted more than once, and null when
    // it never was.
    const CeldaPintada* Pintada(int c, int r) const {
        for (const CeldaPintada& p : pintadas)
            if (p.col == c && p.row == r) return &p;
        return nullptr;
    }

protected:
    void DrawCell(int c, int r, const TRect& rect, TGridDrawState s) override {
        pintadas.push_back({c, r, rect, s});
        TStringGrid::DrawCell(c, r, rect, s);
    }
    // Both ends are inclusive: RowsDropping(2, 3) walks rows 2 and 3 across every stored column
    // and keeps only the non-null objects.
    void RowsDropping(int first, int last) override {
        soltadas.emplace_back(first, last);
        for (int r = first; r <= last; ++r)
            for (int c = 0; c < GetStoreColCount(); ++c)
                if (TObject* o = GetObjects(c, r)) objetosSoltados.push_back(o);
    }
    void SizeChanged(int oc, int orow) override {
        ++cambiosTamano;
        TStringGrid::SizeChanged(oc, orow);
    }
    void TopLeftChanged() override {
        ++cambiosVista;
        TStringGrid::TopLeftChanged();
    }
};
