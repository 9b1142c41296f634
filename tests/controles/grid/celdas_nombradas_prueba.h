#pragma once
// A grid whose cells name their places, for tests that follow cells through changes.

#include "controles/grid/kav_grid.h"

// Cols columns and Rows rows, each cell named by its place: (c, r) reads "c<c>r<r>".
inline void NombrarCeldas(TKavStringGrid* G, int Cols, int Rows) {
    G->SetColCountEx(Cols);
    G->SetRowCountEx(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            G->SetCells(c, r, "c" + AnsiString(c) + "r" + AnsiString(r));
}
