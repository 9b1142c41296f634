#pragma once
// The grid the revision tests share: 4 columns by 6 rows of lettered cells, editing on and
// the undo list linked, with the typing of an edit and a table of operations.

#include "controles/grid/editing/undo_redo.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/gui/testing/input_simulation.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/controles/grid/rejilla_prueba.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// An operation of a table: its name and what it does to a grid.
struct Caso {
    const char* nombre;
    std::function<void(Rejilla*)> hacer;
};

// 4 columns by 6 rows: row 0 the header, cell (c, r) of the others holds a letter of its
// column and its row ("b3"); editing on, the undo store linked.
class Revision : public RejillaEnVentana<Rejilla, 700, 500> {
protected:
    void SetUp() override {
        RejillaEnVentana::SetUp();
        g->SetBounds(0, 0, 600, 400);
        g->SetColCountEx(4);
        g->SetRowCountEx(6);
        g->SetOptions(g->GetOptions() << goEditing);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c)
                g->SetCells(c, r, Texto(c, r).c_str());
        g->SetUndoRedo(&deshacer);
        g->SetFocus();
    }
    void TearDown() override {
        g->SetUndoRedo(nullptr);
        RejillaEnVentana::TearDown();
    }
    // Another grid of 4 columns and Filas rows, cell (c, r) holding "n" c r.
    static void Otra(Rejilla& X, int Filas) {
        X.SetColCountEx(4);
        X.SetRowCountEx(Filas);
        for (int r = 0; r < Filas; ++r)
            for (int c = 0; c < 4; ++c)
                X.SetCells(c, r, ("n" + std::to_string(c) + std::to_string(r)).c_str());
    }
    // The filter hides record "a4", the grid is grouped on column 1 and its first group
    // closed.
    void FiltrarYAgrupar() {
        TFilterData* f = g->GetFilter()->Add();
        f->SetColumn(0);
        f->SetCondition("<>a4");
        g->SetFilterActive(true);
        g->Group(1);
        g->ContractNode(1);
    }
    static std::string Texto(int c, int r) {
        return r == 0 ? "H" + std::to_string(c)
                      : std::string(1, static_cast<char>('a' + c)) + std::to_string(r);
    }
    // Opens the text editor on shown cell (c, r) and types T after what the cell holds.
    void Teclear(int c, int r, const char* T) {
        g->SetCol(c);
        g->SetRow(r);
        SimulateKeyStroke(VK_F2, {}, g);
        ASSERT_TRUE(g->GetEditorMode());
        SimulateKeyStroke(VK_END, {}, g->GetInplaceEditor());
        SimulateTyping(T, g->GetInplaceEditor());
    }
    void Editar(int c, int r, const char* T) {
        Teclear(c, r, T);
        SimulateKeyStroke(VK_RETURN, {}, g->GetInplaceEditor());
    }
    std::string Fila(int r) {
        std::string s;
        for (int c = 0; c < g->GetColCount(); ++c)
            s += (c ? "|" : "") + g->GetCells(g->RemapCol(c), r).str();
        return s;
    }
    // Every cell, real columns (hidden ones included), shown rows.
    std::string Todo() {
        std::string s;
        for (int r = 0; r < g->GetRowCount(); ++r) {
            s += "\n";
            for (int c = 0; c < g->TotalColCount(); ++c)
                s += g->GetCells(c, r).str() + "|";
        }
        return s;
    }
    TKavGridUndoRedo deshacer{nullptr};
    CarpetaTemporal carpeta;
};

// A block over columns 1 and 2, rows 2 and 3, its base (1, 2) "b2" in hidden column 1: its
// first shown cell, shown (1, 2) (real column 2), stands for the base.
class BloqueConBaseOculta : public Revision {
protected:
    void SetUp() override {
        Revision::SetUp();
        g->MergeCells(1, 2, 2, 2);
        g->HideColumn(1);
        ASSERT_EQ(g->RemapCol(1), 2);
    }
};
