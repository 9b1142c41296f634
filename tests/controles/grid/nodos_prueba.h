#pragma once
// What the node models of the grid tests share: how node runs nest, taken over the real rows
// 1 .. Ultima of a model that tells which rows are nodes and where each node's run ends.

#include <algorithm>

// Whether a new run R .. R+Span-1 nests with every node's run (none crosses it): EsNodo(n)
// says whether row n heads a run, Fin(n) the last row of its run.
template <class EsNodo, class Fin>
bool AnidaConLosNodos(int R, int Span, int Ultima, EsNodo esNodo, Fin fin) {
    const int ultimaDelRun = std::min(R + Span - 1, Ultima);
    for (int n = 1; n <= Ultima; ++n) {
        if (!esNodo(n)) continue;
        const bool dentro = n > R && n <= ultimaDelRun, pasa = fin(n) > ultimaDelRun;
        const bool contiene = n < R && fin(n) >= R, corta = fin(n) < ultimaDelRun;
        if ((dentro && pasa) || (contiene && corta)) return false;
    }
    return true;
}
