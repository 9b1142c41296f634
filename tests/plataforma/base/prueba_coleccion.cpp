// TCollection: items made by the item class, their places and IDs, deletion, Assign and
// the change notices.

#include "plataforma/base/collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Item class of the tests: Assign copies valor from another Elemento and calls Changed(false); any
// other source goes to TCollectionItem::Assign.
class Elemento : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    void Assign(TPersistent* Source) override {
        if (auto* e = dynamic_cast<Elemento*>(Source)) {
            valor = e->valor;
            Changed(false);
            return;
        }
        TCollectionItem::Assign(Source);
    }
    int valor = 0;
};

class Coleccion : public TCollection {
public:
    // Every Add and Insert on this collection builds its item through this factory, which is what
    // makes the static_cast to Elemento in At and in the tests valid.
    Coleccion() : TCollection([](TCollection* c) { return new Elemento(c); }) {}
    Elemento* At(int i) const { return static_cast<Elemento*>(GetItem(i)); }
    int avisos = 0;

protected:
    // Counts each notice, so the tests can compare avisos before and after a call.
    void Update(TCollectionItem*) override { ++avisos; }
};

} // namespace

TEST(TCollection, ElementosLugaresEIdentificadores) {
    Coleccion c;
    auto* a = static_cast<Elemento*>(c.Add());
    auto* b = static_cast<Elemento*>(c.Add());
    // Order becomes x, a, b; IDs go by creation, so a=0, b=1, x=2.
    auto* x = static_cast<Elemento*>(c.Insert(0));
    EXPECT_EQ(c.GetCount(), 3);
    EXPECT_EQ(c.GetItem(0), x);
    EXPECT_EQ(a->GetIndex(), 1);
    EXPECT_EQ(x->GetID(), 2);
    EXPECT_EQ(c.FindItemID(1), b);
    // Moves b from index 2 to 0: b, x, a.
    b->SetIndex(0);
    EXPECT_EQ(c.GetItem(0), b);
    delete a; // leaves its collection
    EXPECT_EQ(c.GetCount(), 2);
    // After a deletes itself the order is b, x; removing index 0 leaves only x, so index 1 is out
    // of range.
    c.Delete(0);
    EXPECT_EQ(c.GetItem(0), x);
    EXPECT_THROW(c.GetItem(1), EListError);
    EXPECT_THROW(c.GetItem(-1), EListError);
    // IDs 0 to 2 were handed out, so the next is 3 even though 0 and 1 are gone.
    EXPECT_EQ(c.Add()->GetID(), 3); // IDs are never reused
}

TEST(TCollection, AssignCopiaLosElementosYAvisaUnaVez) {
    Coleccion a, b;
    static_cast<Elemento*>(a.Add())->valor = 7;
    static_cast<Elemento*>(a.Add())->valor = 8;
    b.Add();
    // Reset so that only the notices from Assign are counted; two items copied still give a single
    // notice.
    b.avisos = 0;
    b.Assign(&a);
    ASSERT_EQ(b.GetCount(), 2);
    EXPECT_EQ(b.At(0)->valor, 7);
    EXPECT_EQ(b.At(1)->valor, 8);
    EXPECT_EQ(b.avisos, 1);
    // Between BeginUpdate and EndUpdate, Clear and Add send no notice; EndUpdate sends one.
    b.BeginUpdate();
    b.Clear();
    b.Add();
    EXPECT_EQ(b.avisos, 1);
    b.EndUpdate();
    EXPECT_EQ(b.avisos, 2);
}

TEST(TCollection, OrdenarYBorrarVariosDeUnaVez) {
    const auto menor = [](const TCollectionItem* a, const TCollectionItem* b) {
        return static_cast<const Elemento*>(a)->valor < static_cast<const Elemento*>(b)->valor;
    };
    const auto valores = [](const Coleccion& c) {
        std::string s;
        for (int i = 0; i < c.GetCount(); ++i)
            s += std::to_string(c.At(i)->valor) + (i + 1 < c.GetCount() ? " " : "");
        return s;
    };
    // Two ordered runs are merged; equal values keep their order (told apart by their IDs).
    struct Caso {
        std::vector<int> antes;
        const char* despues;
    };
    // The first case holds the runs 1 4 6 and 2 4 9; the empty case must still give one notice.
    const Caso casos[] = {{{1, 4, 6, 2, 4, 9}, "1 2 4 4 6 9"}, {{5, 3, 8, 1}, "1 3 5 8"}, {{}, ""}};
    for (const Caso& caso : casos) {
        Coleccion c;
        for (int v : caso.antes)
            static_cast<Elemento*>(c.Add())->valor = v;
        const int avisos = c.avisos;
        c.SortItems(menor);
        EXPECT_EQ(valores(c), caso.despues);
        EXPECT_EQ(c.avisos, avisos + 1);
        for (int i = 1; i < c.GetCount(); ++i)
            if (c.At(i)->valor == c.At(i - 1)->valor) {
                EXPECT_LT(c.At(i - 1)->GetID(), c.At(i)->GetID());
            }
    }
    Coleccion c, otra;
    for (int v : {10, 20, 30, 40, 50})
        static_cast<Elemento*>(c.Add())->valor = v;
    TCollectionItem* ajeno = otra.Add();
    const int avisos = c.avisos;
    // Items of another collection are left alone.
    c.DeleteItems({c.GetItem(1), c.GetItem(3), ajeno});
    EXPECT_EQ(valores(c), "10 30 50");
    EXPECT_EQ(c.avisos, avisos + 1);
    EXPECT_EQ(otra.GetCount(), 1);
    // Indexes are renumbered after the removal: 30 moves from 2 to 1.
    EXPECT_EQ(c.At(1)->GetIndex(), 1);
}
