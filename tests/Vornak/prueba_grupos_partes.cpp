// Los grupos de las partes de un hueco: un hueco importado o exportado anota los grupos que sus
// vidrio y marco tienen en el destino y su editor los muestra; un grupo renombrado vuelve al
// abrir como se mostraba, con los elementos del catálogo en el grupo que conservan.

#include "tests/Vornak/editores_prueba.h"

#include "Vornak/Ventanalibreria.h"

#include "plataforma/base/string_list.h"
#include "plataforma/gui/forms/menus.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

std::string Vidrio(const char* nombre, const char* grupo, const char* u,
                   const char* libreria = "NO") {
    return std::string("\"") + nombre + "\" = GLASS-TYPE\n     GROUP             = \"" + grupo +
           "\"\n     TYPE              = SHADING-COEF\n     SHADING-COEF      = 0.75\n"
           "     GLASS-CONDUCTANCE = " +
           u + "\n     LIBRARY           = " + libreria + "\n    ..\n";
}

std::string MarcoBD(const char* nombre, const char* grupo, const char* u) {
    return std::string("\"") + nombre + "\" = NAME-FRAME\n      GROUP         = \"" + grupo +
           "\"\n      FRAME-WIDTH   = 0.065\n      FRAME-CONDUCT = " + u +
           "\n      FRAME-ABS     = 0.675\n    ..\n";
}

std::string Hueco(const char* nombre, const char* grupoVidrio, const char* vidrio,
                  const char* grupoMarco, const char* marco) {
    return std::string("\"") + nombre + "\" = GAP\n     GROUP          = \"Ventanas\"\n" +
           "     GROUP-GLASS         = \"" + grupoVidrio + "\"\n     GLASS-TYPE          = \"" +
           vidrio + "\"\n     GROUP-FRAME       = \"" + grupoMarco +
           "\"\n     NAME-FRAME        = \"" + marco +
           "\"\n     PORCENTAGE        = 20\n     INF-COEF          = 27\n    ..\n";
}

std::string Base(const std::string& registros) {
    return Crlf("$\nCAMBIO = NO\nCAMBIO-DUMVAT = NO\n$\nTEMPLARY = USER\n" + registros);
}

// El registro de ese nombre y tipo en el texto de un fichero; vacío si no está.
std::string Registro(const std::string& texto, const std::string& cabecera) {
    const size_t desde = texto.find(cabecera);
    if (desde == std::string::npos) return std::string();
    return texto.substr(desde, texto.find("..", desde) - desde);
}

// Elige en el diálogo de la librería ese nombre y acepta.
void ElegirYAceptar(TObject* f, const char* nombre) {
    auto* d = static_cast<TforLibreria*>(f);
    MarcarEnLibreria(d, false, nombre);
    d->btnAgregar->Click();
    d->btnAceptar->Click();
}

class GruposDePartes : public PruebaEditores {
protected:
    // Lo que muestra el editor del hueco seleccionado: grupo de vidrio, vidrio, grupo de
    // marco y marco.
    std::vector<std::string> PartesMostradas() {
        TforGestorBD* v = Ventana();
        return {v->cbGrupoVidrio->GetText().c_str(), v->cbAcristalamiento->GetText().c_str(),
                v->cbGrupoMarco->GetText().c_str(), v->cbMarco->GetText().c_str()};
    }
    // Importa de la librería el hueco de ese nombre ("Cargar librería" en los huecos).
    void ImportarHueco(const AnsiString& libreria, const char* nombre) {
        Elegir({"Semitransparentes", "Huecos y lucernarios"});
        Guion().AnswerFileDialog(libreria);
        Guion().AnswerShowModal([nombre](TObject* f) { ElegirYAceptar(f, nombre); });
        Ventana()->pmCargarLibreria->Click();
    }
    // Guarda, cierra la ventana y vuelve a abrir el fichero.
    void GuardarYReabrir(const AnsiString& fichero) {
        Marco()->mnuGuardar->Click();
        ASSERT_FALSE(Actual()->HayCambios());
        Ventana()->Close();
        Application->ProcessMessages();
        ASSERT_EQ(Marco()->GetMDIChildCount(), 0);
        AbrirDelMenu(fichero);
    }
    // Los rótulos de los hijos del nodo.
    static std::vector<std::string> Hijos(TTreeNode* nodo) {
        std::vector<std::string> rotulos;
        for (TTreeNode* n = nodo ? nodo->getFirstChild() : nullptr; n; n = n->getNextSibling())
            rotulos.push_back(n->GetText().c_str());
        return rotulos;
    }
    // Los grupos bajo el nodo de ese camino, cada uno con sus hijos ordenados.
    std::map<std::string, std::set<std::string>> Grupos(std::initializer_list<const char*> camino) {
        std::map<std::string, std::set<std::string>> grupos;
        TTreeNode* tipo = Nodo(Ventana(), camino);
        for (TTreeNode* g = tipo ? tipo->getFirstChild() : nullptr; g; g = g->getNextSibling()) {
            const std::vector<std::string> hijos = Hijos(g);
            grupos[g->GetText().c_str()].insert(hijos.begin(), hijos.end());
        }
        return grupos;
    }
};

// La base tiene "Doble" en "Dobles" y "PVC" en "Plasticos"; la librería, los mismos nombres en
// otros grupos y un hueco que los usa. El hueco importado usa los de la base, que se quedan
// como estaban, y anota sus grupos: su editor los muestra, también tras guardar y abrir.
TEST_F(GruposDePartes, UnHuecoImportadoMuestraElVidrioYElMarcoDeLaBase) {
    const AnsiString base =
        carpeta.Fichero("Lib/base.bdc", Base(Vidrio("Doble", "Dobles", "2.8") +
                                             MarcoBD("PVC", "Plasticos", "2.2")));
    const AnsiString libreria = carpeta.Fichero(
        "Lib/libreria.bdc",
        Base(Vidrio("Doble", "LibVidrios", "1.1") + MarcoBD("PVC", "LibMarcos", "1.6") +
             Vidrio("Triple", "LibVidrios", "0.9") +
             Hueco("Ventana L", "LibVidrios", "Doble", "LibMarcos", "PVC") +
             Hueco("Ventana T", "LibVidrios", "Triple", "LibMarcos", "PVC")));
    AbrirDelMenu(base);
    ImportarHueco(libreria, "Ventana L");
    ImportarHueco(libreria, "Ventana T");
    EXPECT_EQ(Guion().PendingAnswers(), 0);
    // Las partes de la base no cambian; "Triple" viene con su grupo.
    EXPECT_EQ(Valor(Elemento(TIPO_ACRISTALAMIENTO, "Doble"), "Grupo"), "Dobles");
    EXPECT_EQ(Valor(Elemento(TIPO_MARCO, "PVC"), "Grupo"), "Plasticos");
    const std::vector<std::string> ventanaL{"Dobles", "Doble", "Plasticos", "PVC"};
    const std::vector<std::string> ventanaT{"LibVidrios", "Triple", "Plasticos", "PVC"};
    ASSERT_NE(Elegir({"Semitransparentes", "Huecos y lucernarios", "Ventanas", "Ventana L"}),
              nullptr);
    EXPECT_EQ(PartesMostradas(), ventanaL);
    Capturar("vornak_hueco_importado");
    Elegir({"Semitransparentes", "Huecos y lucernarios", "Ventanas", "Ventana T"});
    EXPECT_EQ(PartesMostradas(), ventanaT);

    GuardarYReabrir(base);
    const std::string guardado = LeerBytes(base);
    const std::string registro = Registro(guardado, "\"Ventana L\" = GAP");
    EXPECT_NE(registro.find("GROUP-GLASS         = \"Dobles\""), std::string::npos) << registro;
    EXPECT_NE(registro.find("GROUP-FRAME       = \"Plasticos\""), std::string::npos) << registro;
    Elegir({"Semitransparentes", "Huecos y lucernarios", "Ventanas", "Ventana L"});
    EXPECT_EQ(PartesMostradas(), ventanaL);
    Elegir({"Semitransparentes", "Huecos y lucernarios", "Ventanas", "Ventana T"});
    EXPECT_EQ(PartesMostradas(), ventanaT);
}

// Exportar a una librería que ya tiene las partes: el hueco anota los grupos de las de la
// librería, que se quedan como estaban. Una parte que no está en ningún lado conserva el grupo
// que el hueco anotaba.
TEST_F(GruposDePartes, UnHuecoExportadoAnotaLosGruposDeLasPartesDeLaLibreria) {
    const AnsiString base = carpeta.Fichero(
        "Lib/base.bdc", Base(Vidrio("Doble", "Dobles", "2.8") + MarcoBD("PVC", "Plasticos", "2.2") +
                             Hueco("Ventana", "Dobles", "Doble", "Plasticos", "PVC") +
                             Hueco("Sin marco", "Dobles", "Doble", "Perdidos", "Ninguno")));
    const AnsiString libreria =
        carpeta.Fichero("Lib/libreria.bdc", Base(Vidrio("Doble", "LibVidrios", "1.1") +
                                                 MarcoBD("PVC", "LibMarcos", "1.6")));
    AbrirDelMenu(base);
    TforGestorBD* v = Ventana();
    Elegir({"Semitransparentes", "Huecos y lucernarios"});
    Guion().AnswerFileDialog(libreria);
    Guion().AnswerShowModal(ElegirTodoYAceptar);
    v->pmnuGuardarLibreria->Click();
    EXPECT_EQ(Guion().PendingAnswers(), 0);
    const std::string escrita = LeerBytes(libreria);
    const std::string ventana = Registro(escrita, "\"Ventana\" = GAP");
    EXPECT_NE(ventana.find("GROUP-GLASS         = \"LibVidrios\""), std::string::npos) << ventana;
    EXPECT_NE(ventana.find("GROUP-FRAME       = \"LibMarcos\""), std::string::npos) << ventana;
    const std::string sinMarco = Registro(escrita, "\"Sin marco\" = GAP");
    EXPECT_NE(sinMarco.find("GROUP-FRAME       = \"Perdidos\""), std::string::npos) << sinMarco;
    // Las partes de la librería se quedan como estaban.
    const std::string doble = Registro(escrita, "\"Doble\" = GLASS-TYPE");
    EXPECT_NE(doble.find("\"LibVidrios\""), std::string::npos) << doble;
    EXPECT_NE(doble.find("1.1"), std::string::npos) << doble;
    const std::string pvc = Registro(escrita, "\"PVC\" = NAME-FRAME");
    EXPECT_NE(pvc.find("\"LibMarcos\""), std::string::npos) << pvc;
    EXPECT_NE(pvc.find("1.6"), std::string::npos) << pvc;
    // La base no cambia.
    EXPECT_EQ(Valor(Elemento(TIPO_HUECO, "Ventana"), "Grupo Acristalamiento"), "Dobles");
}

// "Aislantes" tiene un material de la base y uno del catálogo que la base usa. El del catálogo
// no se guarda (el catálogo lo da al abrir, con su grupo): se queda en "Aislantes", bajo su
// nodo, y una caja lo dice. Al abrir de nuevo, el árbol es el de antes de guardar.
TEST_F(GruposDePartes, UnGrupoConMiembrosDelCatalogoVuelveComoSeMostraba) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    ASSERT_NE(Elegir({"Opacos", "Materiales y productos", "Aislantes"}), nullptr);
    Guion().AnswerMessageBox(IDOK);
    CambiarGrupo(v->pmnuCambiarGMaterial, "Aislamientos");
    EXPECT_EQ(Guion().PendingAnswers(), 0);
    EXPECT_EQ(Guion().ShownBoxes().back().text,
              "Estos elementos son del catálogo estándar y conservan su grupo Aislantes:\n\n"
              "Lana mineral");
    auto arbol = [this] {
        return std::vector<std::vector<std::string>>{
            Hijos(Nodo(Ventana(), {"Opacos", "Materiales y productos", "Aislamientos"})),
            Hijos(Nodo(Ventana(), {"Opacos", "Materiales y productos", "Aislantes"}))};
    };
    const std::vector<std::vector<std::string>> esperado{{"Aislante reflexivo multicapa"},
                                                         {"Lana mineral"}};
    EXPECT_EQ(arbol(), esperado);
    EXPECT_EQ(Valor(Elemento(TIPO_MATERIAL, "Lana mineral"), "Grupo"), "Aislantes");
    GuardarYReabrir(ejemplo);
    EXPECT_EQ(arbol(), esperado);
}

// Un cambio de nombre se deshace volviendo al nombre anterior: el grupo "Aislantes", en el que
// solo queda el material del catálogo, no es un nombre en uso; el material movido vuelve a él y
// el árbol es el de antes, también tras guardar y abrir.
TEST_F(GruposDePartes, VolverAlNombreAnteriorDeshaceElCambio) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    auto materiales = [this] { return Grupos({"Opacos", "Materiales y productos"}); };
    const auto antes = materiales();
    ASSERT_NE(Elegir({"Opacos", "Materiales y productos", "Aislantes"}), nullptr);
    Guion().AnswerMessageBox(IDOK);
    CambiarGrupo(v->pmnuCambiarGMaterial, "Aislamientos");
    ASSERT_NE(Elegir({"Opacos", "Materiales y productos", "Aislamientos"}), nullptr);
    const size_t cajas = Guion().ShownBoxes().size();
    CambiarGrupo(v->pmnuCambiarGMaterial, "Aislantes");
    // Nada más que el diálogo: ni un nombre en uso ni elementos que conservan su grupo.
    EXPECT_EQ(Guion().ShownBoxes().size(), cajas + 1);
    EXPECT_EQ(Guion().PendingAnswers(), 0);
    EXPECT_EQ(Valor(Elemento(TIPO_MATERIAL, "Aislante reflexivo multicapa"), "Grupo"), "Aislantes");
    EXPECT_EQ(materiales(), antes);
    EXPECT_EQ(v->tvBaseDatos->GetSelected(),
              Nodo(v, {"Opacos", "Materiales y productos", "Aislantes"}));
    GuardarYReabrir(ejemplo);
    EXPECT_EQ(materiales(), antes);
}

// Un grupo de vidrios y uno de marcos se renombran al de un grupo que solo tiene una parte del
// catálogo (también con otras mayúsculas): sus partes se juntan con ella, con el nombre del
// grupo que ya había, y el hueco que las usa las anota y las muestra, también tras guardar y
// abrir. Un grupo con partes propias sigue siendo un nombre en uso.
TEST_F(GruposDePartes, UnGrupoSeJuntaConElQueSoloTienePartesDelCatalogo) {
    const AnsiString base = carpeta.Fichero(
        "Lib/base.bdc",
        Base(Vidrio("Mi doble", "Mios", "2.7") + MarcoBD("Mi PVC", "Plasticos", "2.2") +
             MarcoBD("Alu", "Metales", "5") +
             Hueco("V mia", "Mios", "Mi doble", "Plasticos", "Mi PVC") +
             Hueco("V cat", "Dobles", "Doble 4-12-4", "PVC", "PVC de tres camaras")));
    AbrirDelMenu(base);
    TforGestorBD* v = Ventana();
    ASSERT_NE(Elegir({"Semitransparentes", "Marcos", "Plasticos"}), nullptr);
    Guion().AnswerMessageBox(IDOK);
    CambiarGrupo(v->pmnuCambiarGMarco, "Metales");
    EXPECT_EQ(Guion().ShownBoxes().back().text, "El nombre del grupo ya está siendo utilizado");
    EXPECT_EQ(Guion().ShownBoxes().back().caption, "Información");
    const size_t cajas = Guion().ShownBoxes().size();
    CambiarGrupo(v->pmnuCambiarGMarco, "pvc");
    ASSERT_NE(Elegir({"Semitransparentes", "Vidrios", "Mios"}), nullptr);
    CambiarGrupo(v->pmnuCambiarGVidrio, "Dobles");
    // Los dos diálogos y nada más.
    EXPECT_EQ(Guion().ShownBoxes().size(), cajas + 2);
    EXPECT_EQ(Guion().PendingAnswers(), 0);
    const std::map<std::string, std::set<std::string>> vidrios{
        {"Dobles", {"Doble 4-12-4", "Mi doble"}}};
    const std::map<std::string, std::set<std::string>> marcos{
        {"Metales", {"Alu"}}, {"PVC", {"Mi PVC", "PVC de tres camaras"}}};
    const std::vector<std::string> mia{"Dobles", "Mi doble", "PVC", "Mi PVC"};
    const std::vector<std::string> cat{"Dobles", "Doble 4-12-4", "PVC", "PVC de tres camaras"};
    auto comprobar = [&](const char* cuando) {
        SCOPED_TRACE(cuando);
        EXPECT_EQ(Grupos({"Semitransparentes", "Vidrios"}), vidrios);
        EXPECT_EQ(Grupos({"Semitransparentes", "Marcos"}), marcos);
        Elegir({"Semitransparentes", "Huecos y lucernarios", "Ventanas", "V mia"});
        EXPECT_EQ(PartesMostradas(), mia);
        Elegir({"Semitransparentes", "Huecos y lucernarios", "Ventanas", "V cat"});
        EXPECT_EQ(PartesMostradas(), cat);
    };
    comprobar("tras cambiar");
    GuardarYReabrir(base);
    comprobar("tras abrir");
    const std::string registro = Registro(LeerBytes(base), "\"V mia\" = GAP");
    EXPECT_NE(registro.find("GROUP-GLASS         = \"Dobles\""), std::string::npos) << registro;
    EXPECT_NE(registro.find("GROUP-FRAME       = \"PVC\""), std::string::npos) << registro;
}

// El único miembro del grupo de marcos "PVC" es del catálogo: el grupo no se renombra, y una
// caja lo dice; el hueco que lo usa sigue anotando "PVC" y mostrando su marco, también tras
// guardar y abrir.
TEST_F(GruposDePartes, UnGrupoSoloDelCatalogoNoSeRenombraYSusHuecosSiguenMostrandoSuParte) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    const std::vector<const char*> hueco{"Semitransparentes", "Huecos y lucernarios", "Ventanas",
                                         "Ventana dormitorio"};
    ASSERT_NE(Elegir({"Semitransparentes", "Marcos", "PVC"}), nullptr);
    Guion().AnswerMessageBox(IDOK);
    CambiarGrupo(v->pmnuCambiarGMarco, "PVC nuevo");
    EXPECT_EQ(Guion().PendingAnswers(), 0);
    EXPECT_EQ(Guion().ShownBoxes().back().text,
              "El grupo PVC solo tiene elementos del catálogo estándar, que conservan su grupo; "
              "no se ha cambiado:\n\nPVC de tres camaras");
    EXPECT_EQ(Hijos(Nodo(v, {"Semitransparentes", "Marcos", "PVC"})),
              std::vector<std::string>{"PVC de tres camaras"});
    EXPECT_EQ(Nodo(v, {"Semitransparentes", "Marcos", "PVC nuevo"}), nullptr);
    EXPECT_FALSE(Actual()->HayCambios());
    Elegir(hueco);
    EXPECT_EQ(Ventana()->cbGrupoMarco->GetText(), "PVC");
    EXPECT_EQ(Ventana()->cbMarco->GetText(), "PVC de tres camaras");
    // Un cambio cualquiera, para que se guarde.
    Elegir({"Opacos", "Materiales y productos", "Aislantes"});
    Marco()->mnuCrear->Click();
    GuardarYReabrir(ejemplo);
    EXPECT_NE(Registro(LeerBytes(ejemplo), "\"Ventana dormitorio\" = GAP")
                  .find("GROUP-FRAME       = \"PVC\""),
              std::string::npos);
    Elegir(hueco);
    EXPECT_EQ(Ventana()->cbGrupoMarco->GetText(), "PVC");
    EXPECT_EQ(Ventana()->cbMarco->GetText(), "PVC de tres camaras");
}

// La librería marca como del catálogo el vidrio de un hueco, en un grupo suyo; la base no lo
// tiene. Un guardado lo deja fuera y al abrir vuelve del catálogo, en su grupo: ese es el que
// lleva al importarlo, en el árbol y en el hueco, antes y después de guardar y abrir.
TEST_F(GruposDePartes, UnaParteQueElGuardadoDejaFueraLlegaConElGrupoDelCatalogo) {
    const AnsiString base =
        carpeta.Fichero("Lib/base.bdc", Base(MarcoBD("PVC", "Plasticos", "2.2")));
    const AnsiString libreria =
        carpeta.Fichero("Lib/libreria.bdc",
                        Base(Vidrio("Doble 4-16-4", "LibVidrios", "1.1", "YES") +
                             MarcoBD("PVC", "LibMarcos", "1.6") +
                             Hueco("Ventana C", "LibVidrios", "Doble 4-16-4", "LibMarcos", "PVC")));
    AbrirDelMenu(base);
    ImportarHueco(libreria, "Ventana C");
    const std::map<std::string, std::set<std::string>> vidrios{{"Dobles", {"Doble 4-16-4"}}};
    const std::vector<std::string> partes{"Dobles", "Doble 4-16-4", "Plasticos", "PVC"};
    auto comprobar = [&](const char* cuando) {
        SCOPED_TRACE(cuando);
        EXPECT_EQ(Grupos({"Semitransparentes", "Vidrios"}), vidrios);
        ASSERT_NE(Elegir({"Semitransparentes", "Huecos y lucernarios", "Ventanas", "Ventana C"}),
                  nullptr);
        EXPECT_EQ(PartesMostradas(), partes);
    };
    comprobar("tras importar");
    GuardarYReabrir(base);
    comprobar("tras abrir");
    const std::string registro = Registro(LeerBytes(base), "\"Ventana C\" = GAP");
    EXPECT_NE(registro.find("GROUP-GLASS         = \"Dobles\""), std::string::npos) << registro;
}

} // namespace
