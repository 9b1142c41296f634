// TXMLDocument saved while it is built: the file holds the bytes of the whole tree saved at
// once, what is written leaves the tree, an open element no longer changes, and a failed or
// dropped save leaves the old file as it was.

#include "plataforma/base/file_errors.h"
#include "plataforma/base/file_writer.h"
#include "plataforma/base/files.h"
#include "plataforma/base/numbers.h"
#include "plataforma/xml/xml_document.h"
#include "plataforma/xml/xml_errors.h"
#include "plataforma/xml/xml_node.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/plataforma/xml/ficheros_guardados.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Builds the same random tree in two documents: "entero" is saved at once at the end,
// "partes" is written out as it grows, after random children of the element being filled.
// Texts and attribute values hold what the serializer escapes or writes as it stands.
class DosArboles {
public:
    DosArboles(unsigned semilla, TXMLDocument& entero, TXMLDocument& partes)
        : azar_(semilla), entero_(entero), partes_(partes) {}

    void Llenar(IXMLNode* e, IXMLNode* p, int profundidad) {
        const int hijos = Numero(profundidad == 0 ? 2 : 0, profundidad > 3 ? 0 : 4);
        for (int i = 0; i < hijos; ++i) {
            const AnsiString nombre = kNombres[Numero(0, std::size(kNombres) - 1)];
            if (Numero(0, 3) == 0) {
                // An element with its text made in one step, with no node object, in the tree
                // saved in parts.
                const AnsiString texto = kTextos[Numero(0, std::size(kTextos) - 1)];
                e->AddChild(nombre)->SetText(texto);
                p->AddChildValue(nombre, texto);
                if (Numero(0, 1) == 0) partes_.WriteOut(p);
                continue;
            }
            IXMLNode* he = e->AddChild(nombre);
            IXMLNode* hp = p->AddChild(nombre);
            for (int a = Numero(0, 2); a > 0; --a) {
                const AnsiString atributo = kAtributos[Numero(0, std::size(kAtributos) - 1)];
                const AnsiString valor = kTextos[Numero(0, std::size(kTextos) - 1)];
                he->SetAttributes(atributo, valor);
                hp->SetAttributes(atributo, valor);
            }
            if (Numero(0, 2) == 0) {
                const AnsiString texto = kTextos[Numero(0, std::size(kTextos) - 1)];
                he->SetText(texto);
                hp->SetText(texto);
            } else {
                Llenar(he, hp, profundidad + 1);
            }
            if (Numero(0, 1) == 0) partes_.WriteOut(p);
        }
    }

private:
    int Numero(int desde, int hasta) {
        return std::uniform_int_distribution<int>(desde, hasta)(azar_);
    }

    static constexpr const char* kNombres[] = {"Material", "g", "ns:x", "a-b.c",
                                               "\xF1"
                                               "and\xFA"};
    static constexpr const char* kAtributos[] = {"name", "v", "\xE1rea"};
    static constexpr const char* kTextos[] = {
        "",       "0.600000023841858",    "Fábricas de ladrillo \x80",
        "<&>\"'", "\t línea\r\nsegunda ", "   ",
        "]]>"};
    std::mt19937 azar_;
    TXMLDocument& entero_;
    TXMLDocument& partes_;
};

TEST(GuardadoPorPartes, TheFileHoldsTheBytesOfTheWholeTree) {
    CarpetaTemporal carpeta;
    const AnsiString ruta = carpeta.Ruta() + "partes.xml";
    for (unsigned semilla = 1; semilla <= 60; ++semilla) {
        SCOPED_TRACE(semilla);
        TXMLDocument entero, partes;
        entero.SetActive(true);
        partes.SetActive(true);
        IXMLNode* re = entero.AddChild("DATABASE");
        IXMLNode* rp = partes.AddChild("DATABASE");
        partes.BeginSave(ruta);
        ASSERT_TRUE(partes.Saving());
        DosArboles(semilla, entero, partes).Llenar(re, rp, 0);
        partes.EndSave();
        EXPECT_FALSE(partes.Saving());
        ASSERT_EQ(Leer(ruta), entero.SaveToXML());
        // What was not written out stays, the document element among it.
        ASSERT_NE(partes.GetDocumentElement(), nullptr);
        EXPECT_EQ(partes.GetDocumentElement()->GetNodeName(), AnsiString("DATABASE"));
    }
}

TEST(GuardadoPorPartes, WrittenNodesLeaveTheTreeAndOpenElementsStayAsWritten) {
    CarpetaTemporal carpeta;
    const AnsiString ruta = carpeta.Ruta() + "partes.xml";
    TXMLDocument doc;
    doc.SetActive(true);
    IXMLNode* raiz = doc.AddChild("DATABASE");
    IXMLNode* grupo = raiz->AddChild("gMaterials");
    IXMLNode* material = grupo->AddChild("Material");
    IXMLNode* hijo = material->AddChild("conductivity");
    hijo->SetText("0.6");

    doc.WriteOut(grupo); // no save under way: nothing happens
    EXPECT_EQ(grupo->GetChildNodes()->GetCount(), 1);

    doc.BeginSave(ruta);
    doc.WriteOut(grupo);
    EXPECT_EQ(grupo->GetChildNodes()->GetCount(), 0);
    EXPECT_THROW(material->GetNodeName(), EXMLDocError);
    EXPECT_THROW(hijo->SetText("1"), EXMLDocError);
    // The open elements' start tags are in the file: they keep their text and attributes.
    for (IXMLNode* abierto : {raiz, grupo}) {
        EXPECT_THROW(abierto->SetText("texto"), EXMLDocError);
        EXPECT_THROW(abierto->SetAttributes("a", "1"), EXMLDocError);
    }
    // Children may still come, and later elements of the tree.
    grupo->AddChild("Material")->SetAttributes("name", "segundo");
    raiz->AddChild("gLayers");
    doc.EndSave();
    EXPECT_EQ(Leer(ruta), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<DATABASE>\n"
                          "  <gMaterials>\n"
                          "    <Material>\n"
                          "      <conductivity>0.6</conductivity>\n"
                          "    </Material>\n"
                          "    <Material name=\"segundo\"/>\n"
                          "  </gMaterials>\n"
                          "  <gLayers/>\n"
                          "</DATABASE>\n");
    // Once the save is over the elements change again.
    raiz->SetAttributes("a", "1");
    EXPECT_EQ(raiz->GetAttributes("a"), AnsiString("1"));
}

// Comments and processing instructions among the elements are written as in the whole
// tree, whichever elements are written out, and elements added later follow them.
TEST(GuardadoPorPartes, CommentsAndInstructionsAmongElements) {
    CarpetaTemporal carpeta;
    const AnsiString ruta = carpeta.Ruta() + "partes.xml";
    const char* xml = "<a><!--c1--><b><?p x?><c><!--c2--><d>t</d></c><e/></b><!--c3--><?q?></a>";
    // The elements written out, in order: 0 a, 1 b, 2 c.
    const std::vector<std::vector<int>> volcados = {{}, {0}, {1}, {2}, {2, 1}, {1, 0}, {2, 0}};
    for (const std::vector<int>& volcar : volcados) {
        SCOPED_TRACE(volcar.size());
        TXMLDocument entero, partes;
        IXMLNode* nodos[2][3];
        for (TXMLDocument* doc : {&entero, &partes}) {
            doc->LoadFromXML(xml);
            IXMLNode* a = doc->GetDocumentElement();
            IXMLNode* b = a->GetChildNodes()->FindNode("b");
            b->AddChild("h")->SetText("1");
            IXMLNode** n = nodos[doc == &partes];
            n[0] = a;
            n[1] = b;
            n[2] = b->GetChildNodes()->FindNode("c");
        }
        nodos[0][0]->AddChild("f")->AddChild("g");
        partes.BeginSave(ruta);
        for (int v : volcar)
            partes.WriteOut(nodos[1][v]);
        nodos[1][0]->AddChild("f")->AddChild("g");
        partes.EndSave();
        EXPECT_EQ(Leer(ruta), entero.SaveToXML());
    }
}

TEST(GuardadoPorPartes, AnElementHoldingTextIsNotOpened) {
    CarpetaTemporal carpeta;
    const AnsiString ruta = carpeta.Ruta() + "partes.xml";
    const std::string viejo = "<viejo/>\n";
    {
        TXMLDocument doc;
        doc.LoadFromXML(viejo);
        doc.SaveToFile(ruta);
    }
    const std::string antes = Leer(ruta);
    TXMLDocument doc;
    doc.LoadFromXML("<a>texto<b/></a>");
    doc.BeginSave(ruta);
    EXPECT_THROW(doc.WriteOut(doc.GetDocumentElement()), EXMLDocError);
    EXPECT_FALSE(doc.Saving()); // the save is dropped
    EXPECT_EQ(Leer(ruta), antes);
    EXPECT_EQ(FicherosEn(carpeta.Ruta()), 1);
    // Saved whole, the same document is fine.
    doc.BeginSave(ruta);
    doc.EndSave();
    EXPECT_EQ(Leer(ruta), doc.SaveToXML());
    // Something beside the document element at the top is refused.
    TXMLDocument conComentario;
    conComentario.LoadFromXML("<!-- c --><a/>");
    EXPECT_THROW(conComentario.BeginSave(ruta), EXMLDocError);
}

TEST(GuardadoPorPartes, AFailedOrDroppedSaveKeepsTheOldFile) {
    CarpetaTemporal carpeta;
    const AnsiString ruta = carpeta.Ruta() + "bd.xml";
    {
        TXMLDocument viejo;
        viejo.LoadFromXML("<viejo/>");
        viejo.SaveToFile(ruta);
    }
    const std::string antes = Leer(ruta);
    enum class Fin { FalloAlEscribir, FalloAlCerrar, Cancelar, Desactivar, Destruir };
    for (Fin fin : {Fin::FalloAlEscribir, Fin::FalloAlCerrar, Fin::Cancelar, Fin::Desactivar,
                    Fin::Destruir}) {
        SCOPED_TRACE(static_cast<int>(fin));
        {
            TXMLDocument doc;
            doc.SetActive(true);
            IXMLNode* grupo = doc.AddChild("DATABASE")->AddChild("g");
            if (fin == Fin::FalloAlEscribir)
                FileWriter::InjectFailureForTests(FileWriter::Failure::Write);
            if (fin == Fin::FalloAlCerrar)
                FileWriter::InjectFailureForTests(FileWriter::Failure::Close);
            doc.BeginSave(ruta);
            // Enough to pass the buffers, so that the writes reach the file: a failed write
            // stops the save where it is seen, at the latest at its end.
            bool fallo = false;
            for (int i = 0; i < 2000 && !fallo; ++i) {
                grupo->AddChild("Material")->SetAttributes("name", "Nuevo " + IntToStr(i));
                try {
                    doc.WriteOut(grupo);
                } catch (const EWriteError&) {
                    fallo = true;
                    EXPECT_FALSE(doc.Saving());
                }
            }
            if (fin != Fin::FalloAlEscribir) {
                EXPECT_FALSE(fallo);
            }
            if (fin == Fin::FalloAlCerrar || (fin == Fin::FalloAlEscribir && !fallo)) {
                EXPECT_THROW(doc.EndSave(), EWriteError);
            }
            if (fin == Fin::Cancelar) doc.CancelSave();
            if (fin == Fin::Desactivar) doc.SetActive(false);
        }
        EXPECT_EQ(Leer(ruta), antes);
        EXPECT_EQ(FicherosEn(carpeta.Ruta()), 1); // no temporary file left behind
    }
    TXMLDocument doc;
    doc.SetActive(true);
    doc.AddChild("DATABASE");
    EXPECT_THROW(doc.BeginSave(carpeta.Ruta() + "no/existe/bd.xml"), EFCreateError);
    EXPECT_FALSE(doc.Saving());
}

} // namespace
