#pragma once
// What the node models of the grid tests share: the grid's rules for node runs, taken over
// the real rows 1 .. Ultima() of a model M that tells Nodos() (how many node rows), EsNodo(r),
// Nivel(r) (how many runs cover row r) and Fin(r) (the last row of node r's run).

#include <algorithm>

// Whether a new run R .. R+Span-1 nests with every node's run (none crosses it).
template <class M> bool AnidaConLosNodos(const M& m, int R, int Span) {
    const int ultimaDelRun = std::min(R + Span - 1, m.Ultima());
    for (int n = 1; n <= m.Ultima(); ++n) {
        if (!m.EsNodo(n)) continue;
        const bool dentro = n > R && n <= ultimaDelRun, pasa = m.Fin(n) > ultimaDelRun;
        const bool contiene = n < R && m.Fin(n) >= R, corta = m.Fin(n) < ultimaDelRun;
        if ((dentro && pasa) || (contiene && corta)) return false;
    }
    return true;
}

// The parent of row R: for a node row the nearest node above with a lower level whose run
// reaches R (none: R itself), for any other row the nearest node whose run reaches it (none:
// -1).
template <class M> int PadreEnLosNodos(const M& m, int R) {
    if (m.Nodos() == 0) return -1;
    const int ref = m.EsNodo(R) ? m.Nivel(R) : 65535;
    for (int i = R; i >= 1; --i)
        if (m.EsNodo(i) && m.Nivel(i) < ref && m.Fin(i) >= R) return i;
    return m.EsNodo(R) ? R : -1;
}

// Node P and the nodes that hold it, walking up as the child-row calls do: each is handed
// to Cambio before the walk goes on from it.
template <class M, class F> void SubirPorLosPadres(M& m, int P, F Cambio) {
    for (int q = P; q >= 0 && m.EsNodo(q);) {
        Cambio(q);
        const int nivel = m.Nivel(q);
        const int up = nivel > 1 && q > 1 ? PadreEnLosNodos(m, q) : -1;
        q = up >= 0 && up != q && m.Nivel(up) < nivel ? up : -1;
    }
}
