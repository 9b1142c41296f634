// Los editores de elementos de la ventana de una base, usados como un usuario: elegir el
// elemento en el árbol, teclear en los campos, elegir en las listas y pulsar "Aceptar".

#include "tests/Vornak/editores_prueba.h"

#include "Vornak/VistaCerramiento.h"
#include "Vornak/VistabdCerramientos.h"

#include "comunes/GestorBD.h"
#include "comunes/Idioma.h"
#include "comunes/ObjetoBase.h"
#include "comunes/bdMateriales.h"
#include "controles/edit/kav_combo.h"
#include "controles/edit/kav_edit.h"
#include "controles/grid/kav_grid.h"
#include "plataforma/base/regional.h"
#include "plataforma/base/string_list.h"
#include "plataforma/gui/forms/menus.h"
#include "plataforma/gui/images/graphics.h"
#include "plataforma/gui/kernel/application.h"
#include "plataforma/gui/services/capture.h"
#include "plataforma/gui/testing/input_simulation.h"
#include "plataforma/gui/widgets/button.h"
#include "plataforma/gui/widgets/check_radio.h"
#include "plataforma/gui/widgets/edit.h"
#include "plataforma/gui/widgets/image.h"
#include "plataforma/gui/widgets/label.h"
#include "plataforma/gui/widgets/page_control.h"
#include "plataforma/gui/widgets/scroll_box.h"
#include "plataforma/gui/widgets/tree_view.h"

#include <gtest/gtest.h>

namespace {

// Every test material goes in group "Pruebas" with density 1000, which the grid then shows in its
// density column.
std::string Propiedades(const char* nombre, const char* espesor, const char* conductividad) {
    return MaterialDePropiedades(nombre, "Pruebas", espesor, conductividad, "1000");
}

// A RESISTANCE material has no thickness or conductivity lines; the closure editor leaves its
// thickness cell empty and shows its R in column 6.
std::string Resistencia(const char* nombre, const char* r) {
    return std::string("\"") + nombre +
           "\" = MATERIAL\n"
           "    TYPE               = RESISTANCE\n"
           "    RESISTANCE         = " +
           r + "\n    NAME          = \"" + nombre +
           "\"\n    GROUP         = \"Pruebas\"\n    ..\n";
}

// Joins the names as "a","b" and the thicknesses as a, b into one LAYERS record of group "Muros".
// espesores is read with the same index as materiales, so it must be at least as long. For
// {"Bloque 05","Lana"} and {"0.2","0.05"} it writes MATERIAL = ("Bloque 05","Lana") and THICKNESS
// = (0.2, 0.05).
std::string Capas(const char* nombre, const std::vector<std::string>& materiales,
                  const std::vector<std::string>& espesores) {
    std::string m, e;
    for (size_t i = 0; i < materiales.size(); ++i) {
        // The conditional picks the separator, so the first item gets none and each later one is
        // preceded by a comma.
        m += (i ? ",\"" : "\"") + materiales[i] + "\"";
        e += (i ? ", " : "") + espesores[i];
    }
    return std::string("\"") + nombre + "\" = LAYERS\n    GROUP        = \"Muros\"\n" +
           "    MATERIAL     = (" + m + ")\n    THICKNESS = (" + e + ")\n..\n";
}

class Editores : public PruebaEditores {
protected:
    void SetUp() override {
        PruebaEditores::SetUp();
        // Seventeen layers, one more than the sixteen the editor lets a user add, so "Muy gruesa"
        // shows whether a longer closure read from file is kept.
        std::vector<std::string> diecisiete(17, "Bloque 05"), espesores(17, "0.1");
        // Three materials, two properties and one resistance, and three closures built from them;
        // Propiedades puts all three materials in group "Pruebas".
        capas = carpeta.Fichero("Lib/capas.bdc",
                                Crlf("$\nCAMBIO = NO\nCAMBIO-DUMVAT = NO\n$\nTEMPLARY = USER\n" +
                                     Propiedades("Bloque 05", "0.2", "0.5") +
                                     Propiedades("Lana", "0.05", "0.04") +
                                     Resistencia("Camara 018", "0.18") +
                                     Capas("Muro de tres", {"Bloque 05", "Camara 018", "Lana"},
                                           {"0.2", "0.05", "0.05"}) +
                                     Capas("Solo camara", {"Camara 018"}, {"0.05"}) +
                                     Capas("Muy gruesa", diecisiete, espesores)));
    }
    // Tests change the decimal separator and the language code; restoring '.' and code 0 here
    // means the next test starts from them even when an assertion ended this one early.
    void TearDown() override {
        SetDecimalSeparator('.');
        Idioma::Instancia()->FijarCodigoParaPruebas(0);
        PruebaEditores::TearDown();
    }

    AnsiString capas;
};

// Font colours are compared with the value-state constants: a field showing a rejected value must
// have ROJO, one showing an accepted value NEGRO.
constexpr TColor ROJO = static_cast<TColor>(ESTADO_RECHAZADO);
constexpr TColor NEGRO = static_cast<TColor>(ESTADO_USUARIO);

// --- materiales ---

TEST_F(Editores, UnMaterialDePropiedadesSeMuestraConSuDibujoYSuResistenciaCalculada) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    Elegir({"Opacos", "Materiales y productos", "Aislantes", "Aislante reflexivo multicapa"});
    ObjetoBase* m = Elemento(TIPO_MATERIAL, "Aislante reflexivo multicapa");
    EXPECT_EQ(v->edGrupoMat->GetCaption(), "Aislantes");
    EXPECT_EQ(v->edNombreMat->GetText(), "Aislante reflexivo multicapa");
    // Each field shows a fixed number of decimals for its kind: three for thickness and
    // conductivity, none for density, heat and vapour.
    EXPECT_EQ(v->edEspesor->GetText(), "0.030");
    EXPECT_EQ(v->edConductividad->GetText(), "0.040");
    EXPECT_EQ(v->edDensidad->GetText(), "25");
    EXPECT_EQ(v->edCalor->GetText(), "1400");
    EXPECT_EQ(v->edVaporP->GetText(), "100");
    EXPECT_EQ(v->edResistencia->GetText(), "0.000");
    // A properties material shows its resistance only as a disabled field.
    EXPECT_FALSE(v->edResistencia->GetEnabled());
    EXPECT_TRUE(v->rbPropiedades->GetChecked());
    EXPECT_EQ(v->cbTipoMat->GetText(), "PROPIEDADES");
    // La resistencia guardada pasa a ser espesor / conductividad, marcada como calculada.
    EXPECT_EQ(Valor(m, "Resistencia"), "0.750");
    // The shown 0.030 and 0.040 give 0.030 / 0.040 = 0.750, and the computed value is stored with
    // the same state that ROJO is built from.
    EXPECT_EQ(Estado(m, "Resistencia"), ESTADO_RECHAZADO);
    // El dibujo, por su nombre de fichero en la subcarpeta de los materiales.
    EXPECT_EQ(v->imgDibujo->GetPicture()->GetWidth(), 96);
    EXPECT_GT(v->edImagenMat->GetText().Pos("Materiales"), 0);
    EXPECT_GT(v->edImagenMat->GetText().Pos("aislante_reflexivo.png"), 0);
    // Mostrada como la nombra el sistema: sin las "\" de config.ini.
    EXPECT_EQ(v->edImagenMat->GetText().Pos("\\"), 0) << v->edImagenMat->GetText().c_str();
    Capturar("editor_material");

    // Uno sin dibujo no se queda con el del anterior: al aceptarlo sigue sin dibujo.
    Elegir({"Opacos", "Materiales y productos", "Paneles", "Panel sandwich de acero"});
    ObjetoBase* panel = Elemento(TIPO_MATERIAL, "Panel sandwich de acero");
    // The image is cleared on the object itself; moving away and back makes the editor reload the
    // panel, so the picture of the material shown before must not remain.
    panel->AsignarPropiedad("Imagen", "");
    Elegir({"Opacos", "Materiales y productos", "Aislantes", "Aislante reflexivo multicapa"});
    Elegir({"Opacos", "Materiales y productos", "Paneles", "Panel sandwich de acero"});
    EXPECT_EQ(v->edImagenMat->GetText(), "");
    EXPECT_EQ(v->imgDibujo->GetPicture()->GetWidth(), 0);
    Pulsar(v->btnAceptarMat);
    EXPECT_EQ(Valor(panel, "Imagen"), "");
}

TEST_F(Editores, LosValoresTecleadosSeValidanAlAceptar) {
    AbrirDelMenu(ejemplo);
    // The separator is switched after opening, so only typed and shown values are affected;
    // TearDown sets it back.
    SetDecimalSeparator(',');
    TforGestorBD* v = Ventana();
    Elegir({"Opacos", "Materiales y productos", "Aislantes", "Aislante reflexivo multicapa"});
    ObjetoBase* m = Elemento(TIPO_MATERIAL, "Aislante reflexivo multicapa");
    Teclear(v->edEspesor, "0,045");      // el separador regional
    Teclear(v->edConductividad, "0.05"); // y el punto
    Teclear(v->edDensidad, "abc");
    Teclear(v->edCalor, "9000");
    Teclear(v->edVaporP, "");
    // Two answers are queued, one for each box: "abc" in density, and 9000 in specific heat, whose
    // box comes last and mentions the maximum. The emptied vapour field takes 1 without a box, or
    // the test would fail on an unanswered box.
    Guion().AnswerMessageBox(IDOK);
    Guion().AnswerMessageBox(IDOK);
    Pulsar(v->btnAceptarMat);
    // The default is printed with six decimals, in whichever separator the message uses, so both
    // forms are accepted.
    EXPECT_TRUE(Mostrado("abc No es un flotante, valor por defecto: 1500,000000") ||
                Mostrado("abc No es un flotante, valor por defecto: 1500.000000"));
    EXPECT_GT(Guion().ShownBoxes().back().text.Pos("(máximo)"), 0);
    float x = 0;
    m->ObtenerReal("Espesor", x);
    // "0,045" with the regional comma and "0.05" with a point are both read as numbers.
    EXPECT_FLOAT_EQ(x, 0.045f);
    m->ObtenerReal("Conductividad", x);
    EXPECT_FLOAT_EQ(x, 0.05f);
    m->ObtenerReal("Densidad", x);
    EXPECT_FLOAT_EQ(x, 1500.0f);
    m->ObtenerReal("Calor especifico", x);
    // 9000 is refused, and the stored heat ends as 800 rather than the 1400 the field showed
    // before.
    EXPECT_FLOAT_EQ(x, 800.0f);
    m->ObtenerReal("Vapor P", x);
    EXPECT_FLOAT_EQ(x, 1.0f);
    // Lo rechazado vuelve en rojo; lo aceptado, en negro y con el separador regional.
    EXPECT_EQ(v->edDensidad->GetText(), "1500");
    EXPECT_EQ(v->edDensidad->GetFont()->GetColor(), ROJO);
    EXPECT_EQ(v->edCalor->GetFont()->GetColor(), ROJO);
    EXPECT_EQ(v->edEspesor->GetText(), "0,045");
    EXPECT_EQ(v->edEspesor->GetFont()->GetColor(), NEGRO);
    // Any refused value leaves the error mark on the element.
    EXPECT_TRUE(m->ObtenerError());
}

TEST_F(Editores, UnMaterialDeResistenciaYElCambioDeTipologia) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    Elegir({"Opacos", "Materiales y productos", "Cámaras de aire",
            "Camara de aire ventilada ligeramente"});
    ObjetoBase* m = Elemento(TIPO_MATERIAL, "Camara de aire ventilada ligeramente");
    EXPECT_TRUE(v->rbResistencia->GetChecked());
    // A resistance material shows only its resistance as editable; the four property fields read
    // "0.000", are disabled and share one fixed background colour.
    EXPECT_EQ(v->edResistencia->GetText(), "0.090");
    EXPECT_TRUE(v->edResistencia->GetEnabled());
    for (TKavEdit* campo : {v->edEspesor, v->edConductividad, v->edDensidad, v->edCalor}) {
        EXPECT_EQ(campo->GetText(), "0.000");
        EXPECT_FALSE(campo->GetEnabled());
        EXPECT_EQ(campo->GetColor(), static_cast<TColor>(16316664));
    }
    Teclear(v->edResistencia, "0.12");
    Pulsar(v->btnAceptarMat);
    EXPECT_EQ(Valor(m, "Resistencia"), "0.120");
    // After accepting a new resistance, the element still holds a thickness of 0.050.
    EXPECT_EQ(Valor(m, "Espesor"), "0.050");

    // Pasarlo a propiedades: los campos de propiedades se habilitan; vacíos toman los
    // valores por defecto.
    SimulateClick(v->rbPropiedades, 5, 5);
    EXPECT_TRUE(v->rbPropiedades->GetChecked());
    EXPECT_TRUE(v->edDensidad->GetEnabled());
    EXPECT_FALSE(v->edResistencia->GetEnabled());
    EXPECT_EQ(v->cbTipoMat->GetText(), "PROPIEDADES");
    // Emptying every property field leads to defaults on Accept: density 1500 and conductivity
    // 0.600.
    for (TKavEdit* campo : {v->edEspesor, v->edConductividad, v->edDensidad, v->edCalor})
        Teclear(campo, "");
    Pulsar(v->btnAceptarMat);
    EXPECT_EQ(Valor(m, "Tipologia"), "PROPIEDADES");
    EXPECT_EQ(Valor(m, "Densidad"), "1500");
    EXPECT_EQ(Valor(m, "Conductividad"), "0.600");
}

TEST_F(Editores, UnMaterialDeLibreriaNoSeEditaYElSiguienteSi) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    Elegir({"Opacos", "Materiales y productos", "Aislantes", "Aislante reflexivo multicapa"});
    ObjetoBase* m = Elemento(TIPO_MATERIAL, "Aislante reflexivo multicapa");
    // The library mark is read only when an element is shown, so the test moves to the group node
    // and back to refresh the editor.
    m->MarcarLibreria(true);
    Elegir({"Opacos", "Materiales y productos", "Aislantes"});
    Elegir({"Opacos", "Materiales y productos", "Aislantes", "Aislante reflexivo multicapa"});
    for (TControl* c : std::initializer_list<TControl*>{
             v->edNombreMat, v->edEspesor, v->edConductividad, v->edDensidad, v->edCalor,
             v->edVaporP, v->edResistencia, v->rbPropiedades, v->rbResistencia, v->btnAceptarMat,
             v->btnDibujoMat})
        EXPECT_FALSE(c->GetEnabled()) << c->GetName().c_str();
    Capturar("editor_material_libreria");
    // Quitada la marca, se edita de nuevo.
    m->MarcarLibreria(false);
    // Another element is chosen first so that the unmarked material is shown afresh.
    Elegir({"Opacos", "Materiales y productos", "Fábricas", "Ladrillo caravista"});
    Elegir({"Opacos", "Materiales y productos", "Aislantes", "Aislante reflexivo multicapa"});
    for (TControl* c : std::initializer_list<TControl*>{v->edNombreMat, v->edEspesor,
                                                        v->btnAceptarMat, v->btnDibujoMat})
        EXPECT_TRUE(c->GetEnabled()) << c->GetName().c_str();
}

TEST_F(Editores, ElNombreDeUnMaterial) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    // Uno que no se usa se renombra, también en el árbol.
    Elegir({"Opacos", "Materiales y productos", "Paneles"});
    // A new material is created in the group of the selected node, "Paneles", with the default
    // name "Mat".
    Actual()->CrearElemento(TIPO_MATERIAL);
    EXPECT_EQ(v->edNombreMat->GetText(), "Mat");
    Teclear(v->edNombreMat, "Panel de acero");
    Pulsar(v->btnAceptarMat);
    EXPECT_NE(Elemento(TIPO_MATERIAL, "Panel de acero"), nullptr);
    EXPECT_EQ(v->tvBaseDatos->GetSelected()->GetText(), "Panel de acero");
    EXPECT_EQ(Valor(Elemento(TIPO_MATERIAL, "Panel de acero"), "Grupo"), "Paneles");
    // Un nombre que ya tiene otro se queda el de antes, y se dice.
    Teclear(v->edNombreMat, "Ladrillo caravista");
    Guion().AnswerMessageBox(IDOK);
    Pulsar(v->btnAceptarMat);
    EXPECT_EQ(Guion().ShownBoxes().back().text,
              "El nombre Ladrillo caravista está siendo utilizado.\n");
    EXPECT_EQ(v->edNombreMat->GetText(), "Panel de acero");
    EXPECT_EQ(v->tvBaseDatos->GetSelected()->GetText(), "Panel de acero");
    // Uno en uso no cambia de nombre: mensaje 60.
    Elegir({"Opacos", "Materiales y productos", "Fábricas", "Ladrillo caravista"});
    Teclear(v->edNombreMat, "Otro ladrillo");
    Guion().AnswerMessageBox(IDOK);
    Pulsar(v->btnAceptarMat);
    EXPECT_GT(Guion().ShownBoxes().back().text.Pos("No se puede cambiar el nombre"), 0);
    EXPECT_NE(Elemento(TIPO_MATERIAL, "Ladrillo caravista"), nullptr);
}

// --- puentes térmicos ---

TEST_F(Editores, UnPuenteTermico) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    Elegir({"Puentes térmicos", "Contornos de hueco", "Caja de persiana"});
    ObjetoBase* p = Elemento(TIPO_PUENTE_TERMICO, "Caja de persiana");
    EXPECT_EQ(v->pcBaseDatos->GetActivePage(), v->tsPuentes);
    // Fi is shown with two decimals and Efe rounded to two, "0.68".
    EXPECT_EQ(v->edFi->GetText(), "0.30");
    EXPECT_EQ(v->edEfe->GetText(), "0.68");
    EXPECT_EQ(v->cbZona->GetText(), "C");
    // The zone list has five entries.
    EXPECT_EQ(v->cbZona->GetItems()->GetCount(), 5);
    EXPECT_EQ(v->imgDibujoPue->GetPicture()->GetWidth(), 160);
    EXPECT_GT(v->edImagenPue->GetText().Pos("Puentes"), 0);
    Capturar("editor_puente");

    // Fi 2 is refused with one box: it ends as 0.40, not the 0.30 shown before, and its field
    // turns red, while Efe 1 is taken as 1.00.
    Teclear(v->edFi, "2");
    Teclear(v->edEfe, "1");
    ElegirEn(v->cbZona, "E");
    Guion().AnswerMessageBox(IDOK);
    Pulsar(v->btnAceptarPue);
    EXPECT_EQ(Valor(p, "Fi"), "0.40");
    EXPECT_EQ(v->edFi->GetFont()->GetColor(), ROJO);
    EXPECT_EQ(Valor(p, "Efe"), "1.00");
    EXPECT_EQ(Valor(p, "Zona"), "E");
    // The image stays as a bare file name, though the field shows a path under "Puentes".
    EXPECT_EQ(Valor(p, "Imagen"), "caja_de_persiana.png");
    Teclear(v->edNombrePue, "Caja de persiana enrasada");
    Pulsar(v->btnAceptarPue);
    // A rename on Accept is carried into the tree node.
    EXPECT_EQ(Valor(p, "Nombre"), "Caja de persiana enrasada");
    EXPECT_EQ(v->tvBaseDatos->GetSelected()->GetText(), "Caja de persiana enrasada");

    // Uno de librería no se edita, aunque el dibujo se puede elegir.
    p->MarcarLibreria(true);
    // MostrarElemento re-reads the element so that the new library mark takes effect without
    // reselecting it.
    Actual()->MostrarElemento(TIPO_PUENTE_TERMICO);
    for (TControl* c : std::initializer_list<TControl*>{v->edNombrePue, v->edFi, v->edEfe,
                                                        v->cbZona, v->btnAceptarPue})
        EXPECT_FALSE(c->GetEnabled()) << c->GetName().c_str();
    // The drawing button stays enabled on a library bridge, unlike the value fields.
    EXPECT_TRUE(v->btnDibujoPue->GetEnabled());
}

// --- cerramientos ---

TEST_F(Editores, LaUDeUnCerramientoSinCapasYDeUnoConstruidoCapaACapa) {
    AbrirDelMenu(capas);
    TforGestorBD* v = Ventana();
    Elegir({"Opacos", "Cerramientos y particiones interiores", "Muros"});
    Actual()->CrearElemento(TIPO_CERRAMIENTO);
    // Two rows are the header and the empty row at the end; with no layers only the surface
    // resistance counts: 1 / 0.17 = 5.88.
    EXPECT_EQ(v->SG_Camaras->GetRowCount(), 2);
    EXPECT_EQ(U(), "5.88");
    EXPECT_EQ(Celda(0, 1), "1");

    ElegirEn(v->cbGrupoMaterial, "Pruebas");
    ElegirEn(v->losMateriales, "Bloque 05");
    Teclear(v->Edit1, "0.2");
    Pulsar(v->btnNuevoMaterial);
    EXPECT_EQ(Celda(1, 1), "Bloque 05");
    // Grid columns are row number, name, thickness, conductivity and density; thickness and
    // conductivity are shown with three decimals.
    EXPECT_EQ(Celda(2, 1), "0.200");
    EXPECT_EQ(Celda(3, 1), "0.500");
    EXPECT_EQ(Celda(4, 1), "1000");
    // 0.2 / 0.5 = 0.4, plus 0.17 gives 0.57, and 1 / 0.57 = 1.75.
    EXPECT_EQ(U(), "1.75");

    // Una cámara sola: su resistencia, sin espesor en la rejilla.
    ElegirFila(1);
    // The block is removed so that the next layer is the only one.
    Pulsar(v->btnEliminarCer);
    ElegirEn(v->cbGrupoMaterial, "Pruebas");
    ElegirEn(v->losMateriales, "Camara 018");
    Pulsar(v->btnNuevoMaterial);
    EXPECT_EQ(Celda(2, 1), "");
    EXPECT_EQ(Celda(6, 1), "0.180");
    // No thickness is typed for the air gap: 0.18 + 0.17 = 0.35, and 1 / 0.35 = 2.86.
    EXPECT_EQ(U(), "2.86");

    // Tres capas: bloque, cámara y lana, con el separador regional en el espesor.
    SetDecimalSeparator(',');
    ElegirEn(v->losMateriales, "Lana");
    Teclear(v->Edit1, "0,05");
    Pulsar(v->btnNuevoMaterial);
    EXPECT_EQ(Celda(2, 2), "0,050");
    ElegirEn(v->losMateriales, "Bloque 05");
    Teclear(v->Edit1, "0,2");
    Pulsar(v->btnNuevoMaterial);
    EXPECT_EQ(v->SG_Camaras->GetRowCount(), 5);
    // New layers go at the end, so the grid now holds Camara 018, Lana and Bloque 05; Lana adds
    // 0.05 / 0.04 = 1.25.
    EXPECT_EQ(U(), "0,50"); // 1 / (0,18 + 1,25 + 0,4 + 0,17)

    // El bloque sube al principio: la U no cambia.
    ElegirFila(3);
    // Moving row 3 up twice takes the block to the top; the sum of resistances does not depend on
    // their order.
    Pulsar(v->btnSubir);
    ElegirFila(2);
    Pulsar(v->btnSubir);
    EXPECT_EQ(Celda(1, 1), "Bloque 05");
    EXPECT_EQ(Celda(1, 2), "Camara 018");
    EXPECT_EQ(Celda(1, 3), "Lana");
    EXPECT_FALSE(v->btnSubir->GetEnabled()); // fila 1
    // En la última capa no se puede bajar.
    ElegirFila(3);
    EXPECT_FALSE(v->btnBajar->GetEnabled());
    // Called directly although the button is disabled, the method itself must leave the last layer
    // in place.
    Actual()->BajarCapa(TIPO_CERRAMIENTO);
    EXPECT_EQ(Celda(1, 3), "Lana");
    // La fila vacía del final no elige material.
    ElegirFila(4);
    // The empty row clears the material and the thickness and disables both moves.
    EXPECT_EQ(v->losMateriales->GetText(), "");
    EXPECT_EQ(v->Edit1->GetText(), "");
    EXPECT_FALSE(v->btnSubir->GetEnabled());
    EXPECT_FALSE(v->btnBajar->GetEnabled());

    // The element is taken before Accept, which writes the grid's layers into it.
    ObjetoBase* c = Actual()->ElementoActual();
    Pulsar(v->btnAceptarCer);
    TStringList materiales, espesores;
    c->ObtenerLista("Materiales", materiales);
    c->ObtenerLista("Espesores", espesores);
    // The comma text quotes only the names that contain a space.
    EXPECT_EQ(materiales.GetCommaText(), "\"Bloque 05\",\"Camara 018\",Lana");
    ASSERT_EQ(espesores.GetCount(), 3);
    // Thicknesses are stored as shown, with the regional comma and three decimals.
    EXPECT_EQ(espesores.GetStrings(0), "0,200");
    EXPECT_EQ(espesores.GetStrings(2), "0,050");
    EXPECT_EQ(U(), "0,50");
    Capturar("editor_cerramiento");
}

TEST_F(Editores, CambiarYEliminarCapas) {
    AbrirDelMenu(capas);
    TforGestorBD* v = Ventana();
    Elegir({"Opacos", "Cerramientos y particiones interiores", "Muros", "Muro de tres"});
    EXPECT_EQ(v->SG_Camaras->GetRowCount(), 5);
    // 0.4 + 0.18 + 1.25 + 0.17 = 2.0, and 1 / 2.0 = 0.50.
    EXPECT_EQ(U(), "0.50");
    // Elegir una fila pone su material y su espesor en los campos.
    ElegirFila(3);
    EXPECT_EQ(v->cbGrupoMaterial->GetText(), "Pruebas");
    EXPECT_EQ(v->losMateriales->GetText(), "Lana");
    EXPECT_EQ(v->Edit1->GetText(), "0.050");
    EXPECT_TRUE(v->btnSubir->GetEnabled());
    EXPECT_FALSE(v->btnBajar->GetEnabled());
    // "Cambiar" sin espesor deja el de la capa.
    ElegirEn(v->losMateriales, "Bloque 05");
    Teclear(v->Edit1, "");
    // "Cambiar" with an empty thickness swaps the material and keeps the row's thickness, 0.050.
    Pulsar(v->btnCambiarCer);
    EXPECT_EQ(Celda(1, 3), "Bloque 05");
    EXPECT_EQ(Celda(2, 3), "0.050");
    EXPECT_EQ(U(), "1.18"); // 1 / (0,4 + 0,18 + 0,05 / 0,5 + 0,17)
    // Un espesor fuera de los límites del material: aviso y el espesor del material.
    ElegirFila(3);
    // 5 is above the THICKNESS_MAX of 2 written by MaterialDePropiedades, so the layer takes the
    // block's own thickness from file, 0.2.
    Teclear(v->Edit1, "5");
    Guion().AnswerMessageBox(IDOK);
    Pulsar(v->btnCambiarCer);
    EXPECT_GT(Guion().ShownBoxes().back().text.Pos("(máximo)"), 0);
    EXPECT_EQ(Celda(2, 3), "0.200");
    // Dos capas del mismo material: se quita la elegida.
    ElegirFila(3);
    // Rows 1 and 3 now both hold Bloque 05; only the selected row is removed.
    Pulsar(v->btnEliminarCer);
    EXPECT_EQ(v->SG_Camaras->GetRowCount(), 4);
    EXPECT_EQ(Celda(1, 1), "Bloque 05");
    EXPECT_EQ(Celda(1, 2), "Camara 018");
    EXPECT_EQ(Celda(1, 3), ""); // la última fila, vacía
    // The empty final row is renumbered, so it now reads "3".
    EXPECT_EQ(Celda(0, 3), "3");
    // Nada cambia en el cerramiento hasta aceptar.
    TStringList materiales;
    Actual()->ElementoActual()->ObtenerLista("Materiales", materiales);
    // The element still has its three layers, because grid edits are written only on Accept.
    EXPECT_EQ(materiales.GetCount(), 3);
}

// Two resistance layers and no properties layer: Accept refuses everything, including the new
// name.
TEST_F(Editores, SinCapaDePropiedadesNoSeAceptaNada) {
    AbrirDelMenu(capas);
    TforGestorBD* v = Ventana();
    Elegir({"Opacos", "Cerramientos y particiones interiores", "Muros", "Solo camara"});
    ObjetoBase* c = Actual()->ElementoActual();
    ElegirEn(v->losMateriales, "Camara 018");
    Pulsar(v->btnNuevoMaterial);
    Teclear(v->edNombreCer, "Dos camaras");
    // This message is shown through ShowMessage rather than a message box, so it is expected
    // rather than answered.
    Guion().ExpectShowMessage();
    Pulsar(v->btnAceptarCer);
    EXPECT_TRUE(Mostrado("Al menos una capa no debe ser definida por su resistencia térmica"));
    EXPECT_EQ(c->ObtenerNombre(), "Solo camara");
    TStringList materiales;
    c->ObtenerLista("Materiales", materiales);
    EXPECT_EQ(materiales.GetCount(), 1);
    // La composición sigue en pantalla para corregirla.
    EXPECT_EQ(v->SG_Camaras->GetRowCount(), 4);
    ElegirEn(v->losMateriales, "Lana");
    Teclear(v->Edit1, "0.04");
    // Adding a properties layer makes the composition valid, so the next Accept takes three layers
    // and the new name.
    Pulsar(v->btnNuevoMaterial);
    Pulsar(v->btnAceptarCer);
    materiales.Clear();
    c->ObtenerLista("Materiales", materiales);
    EXPECT_EQ(materiales.GetCount(), 3);
    EXPECT_EQ(c->ObtenerNombre(), "Dos camaras");
}

TEST_F(Editores, DieciseisCapasComoMaximoAlAnadirYUnCerramientoMayorSeConserva) {
    AbrirDelMenu(capas);
    TforGestorBD* v = Ventana();
    Elegir({"Opacos", "Cerramientos y particiones interiores", "Muros", "Muy gruesa"});
    // Nineteen rows are the header, the seventeen layers read from file and the empty row.
    EXPECT_EQ(v->SG_Camaras->GetRowCount(), 19);
    ElegirEn(v->losMateriales, "Lana");
    Guion().AnswerMessageBox(IDOK);
    // At seventeen layers the limit of sixteen is already passed, so the add is refused with an
    // information box and the grid stays the same.
    Pulsar(v->btnNuevoMaterial);
    EXPECT_EQ(Guion().ShownBoxes().back().text, "No se pueden añadir más de 16 capas.");
    EXPECT_EQ(Guion().ShownBoxes().back().caption, "Información");
    EXPECT_EQ(v->SG_Camaras->GetRowCount(), 19);
    Pulsar(v->btnAceptarCer);
    TStringList materiales;
    Actual()->ElementoActual()->ObtenerLista("Materiales", materiales);
    // Accept writes back all seventeen layers read from file.
    EXPECT_EQ(materiales.GetCount(), 17);
}

TEST_F(Editores, UnaCapaCuyoMaterialFaltaSeMuestraYSeConserva) {
    AbrirDelMenu(capas);
    TforGestorBD* v = Ventana();
    // La lana desaparece de la base de materiales.
    bdMateriales* base = Actual()->Gestor()->Materiales();
    ObjetoBase* lana = base->BuscarEnHijos("Lana");
    ASSERT_NE(lana, nullptr);
    // The material object is deleted directly, so "Muro de tres" names a material the base no
    // longer finds.
    delete lana;
    Elegir({"Opacos", "Cerramientos y particiones interiores", "Muros", "Muro de tres"});
    EXPECT_EQ(Celda(1, 3), "Lana");
    // The missing material's conductivity and resistance cells stay empty, but its name is kept in
    // the row.
    EXPECT_EQ(Celda(3, 3), "");
    EXPECT_EQ(Celda(6, 3), "");
    // Only the block and the air gap add resistance; the missing layer contributes nothing.
    EXPECT_EQ(U(), "1.33"); // 1 / (0,4 + 0,18 + 0,17): la lana no suma
    Pulsar(v->btnAceptarCer);
    TStringList materiales, espesores;
    Actual()->ElementoActual()->ObtenerLista("Materiales", materiales);
    Actual()->ElementoActual()->ObtenerLista("Espesores", espesores);
    ASSERT_EQ(materiales.GetCount(), 3);
    EXPECT_EQ(materiales.GetStrings(2), "Lana");
    // Accept keeps the missing layer's name and thickness, so nothing is lost from the closure.
    EXPECT_EQ(espesores.GetStrings(2), "0.050");
}

// La U sale de los valores guardados: un panel de vacío de conductividad 0,0045 se ve
// "0.004" o "0.005" en la rejilla, pero cuenta con 0,0045. El espesor de una capa se guarda
// al milímetro: 0,0125 se lee, se calcula y se guarda como 0,013.
TEST_F(Editores, LaUSaleDeLosValoresGuardadosYNoDeLaRejilla) {
    // The file is written under the name "vacio", so saving from the menu overwrites this same
    // file.
    const AnsiString vacio = carpeta.Fichero(
        "Lib/vacio.bdc",
        Crlf("$\nCAMBIO = NO\nCAMBIO-DUMVAT = NO\n$\nTEMPLARY = USER\n" +
             Propiedades("Panel de vacio", "0.02", "0.0045") +
             Propiedades("Bloque 05", "0.2", "0.5") + Resistencia("Camara 018", "0.18") +
             Capas("Con panel", {"Panel de vacio", "Bloque 05"}, {"0.02", "0.0125"})));
    AbrirDelMenu(vacio);
    TforGestorBD* v = Ventana();
    Elegir({"Opacos", "Cerramientos y particiones interiores", "Muros", "Con panel"});
    ASSERT_EQ(Celda(1, 1), "Panel de vacio");
    // The grid shows 0.0045 with three decimals, but the U below is computed from 0.0045.
    EXPECT_NE(Celda(3, 1), "0.0045"); // la rejilla muestra tres decimales
    // The block's thickness 0.0125 is read and shown rounded to millimetres, 0.013.
    EXPECT_EQ(Celda(2, 2), "0.013");
    // R = 0,02 / 0,0045 + 0,013 / 0,5 + 0,17 = 4,4444 + 0,026 + 0,17 = 4,6404; U = 0,2155.
    // (Con "0.004" de la rejilla saldría 1 / 5,196 = 0,19.)
    EXPECT_EQ(U(), "0.22");

    // Cada orden de capas la calcula igual: otra capa de 10 mm del panel suma 2,2222.
    ElegirEn(v->cbGrupoMaterial, "Pruebas");
    ElegirEn(v->losMateriales, "Panel de vacio");
    Teclear(v->Edit1, "0.01");
    Pulsar(v->btnNuevoMaterial);
    EXPECT_EQ(U(), "0.15"); // 1 / 6,8627 = 0,1457
    // Y una cámara de resistencia guardada 0,18: 1 / 7,0427 = 0,1420.
    ElegirEn(v->losMateriales, "Camara 018");
    // A resistance layer needs no typed thickness; it adds its stored 0.18 to the previous 6.8627.
    Pulsar(v->btnNuevoMaterial);
    EXPECT_EQ(U(), "0.14");

    // Guardado, el espesor de la capa del bloque es el de milímetros.
    Pulsar(v->btnAceptarCer);
    // Accept writes the layers into the element; the menu's save writes the file that is read back
    // next.
    Marco()->mnuGuardar->Click();
    const std::string guardado = LeerBytes(vacio);
    const size_t registro = guardado.find("\"Con panel\" = LAYERS");
    ASSERT_NE(registro, std::string::npos);
    // The slice runs from the record's key to the first ".." after it, so only this closure's
    // layers are searched.
    const std::string capasGuardadas =
        guardado.substr(registro, guardado.find("..", registro) - registro);
    EXPECT_NE(capasGuardadas.find("0.013"), std::string::npos) << capasGuardadas;
    EXPECT_EQ(capasGuardadas.find("0.0125"), std::string::npos) << capasGuardadas;
}

// Una capa más fina que medio milímetro (una barrera de vapor de 0,4 mm) o leída con 0 m se
// muestra, se calcula y se guarda con un solo valor: abrir y guardar sin tocar nada da el
// mismo espesor y la misma U, y el segundo guardado es el primero byte a byte. Ladrillo de
// 0,2 m y conductividad 0,5 (R = 0,4), barrera de conductividad 0,02, resistencias
// superficiales 0,17.
TEST_F(Editores, UnaCapaFinaOLeidaComoCeroTieneUnSoloEspesor) {
    // enFichero is the barrier thickness written to file, celda what the grid shows for it, u the
    // expected U and escrito text that must appear in the saved record. A trailing "," marks the
    // first of the two thicknesses and ")" the last.
    const struct {
        const char* que;
        bool barreraPrimero;
        const char* enFichero;
        const char* celda;
        const char* u;
        const char* escrito;
    } casos[] = {
        // R = 0,4 + 0,0004 / 0,02 + 0,17 = 0,59 (con 0,000 saldría 1,75 y, guardada como
        // 0,005, 1,22).
        {"barrera de 0,4 mm", true, "0.0004", "0.0004", "1.69", "0.000400,"},
        // Una capa que no es la última se guarda con 0,005 si no tiene espesor: se ve y se
        // calcula así desde que se abre. R = 0,4 + 0,25 + 0,17 = 0,82.
        {"barrera leída con 0", true, "0", "0.005", "1.22", "0.005000,"},
        {"barrera leída con espesor negativo", true, "-0.002", "0.005", "1.22", "0.005000,"},
        // La última capa se guarda con el suyo, también 0: R = 0,4 + 0,17 = 0,57.
        {"barrera última de 0,4 mm", false, "0.0004", "0.0004", "1.69", "0.0004)"},
        {"barrera última con 0", false, "0", "0.000", "1.75", "0)"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        const std::vector<std::string> materiales =
            caso.barreraPrimero ? std::vector<std::string>{"Barrera", "Ladrillo"}
                                : std::vector<std::string>{"Ladrillo", "Barrera"};
        const std::vector<std::string> espesores =
            caso.barreraPrimero ? std::vector<std::string>{caso.enFichero, "0.2"}
                                : std::vector<std::string>{"0.2", caso.enFichero};
        // The barrier is in row 1 when it comes first and in row 2 when it is last.
        const int fila = caso.barreraPrimero ? 1 : 2;
        // Every case writes the same file name, so each case starts from its own contents.
        const AnsiString fichero = carpeta.Fichero(
            "Lib/barrera.bdc",
            Crlf("$\nCAMBIO = NO\nCAMBIO-DUMVAT = NO\n$\nTEMPLARY = USER\n" +
                 Propiedades("Ladrillo", "0.2", "0.5") + Propiedades("Barrera", "0.001", "0.02") +
                 Capas("Con barrera", materiales, espesores)));
        std::string guardado;
        // The first pass opens the file as built and saves it; the second opens that saved file,
        // must show the same cell and U, and saving it again must give the same bytes.
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez == 1 ? "tal como viene" : "guardado y vuelto a abrir");
            AbrirDelMenu(fichero);
            Elegir({"Opacos", "Cerramientos y particiones interiores", "Muros", "Con barrera"});
            EXPECT_EQ(Celda(1, fila), "Barrera");
            EXPECT_EQ(Celda(2, fila), caso.celda);
            EXPECT_EQ(U(), caso.u);
            Marco()->mnuGuardar->Click();
            // Saving clears the changes flag, so closing the frame asks nothing.
            EXPECT_FALSE(Actual()->HayCambios());
            const std::string bytes = LeerBytes(fichero);
            const size_t registro = bytes.find("\"Con barrera\" = LAYERS");
            ASSERT_NE(registro, std::string::npos);
            const std::string capas = bytes.substr(registro, bytes.find("..", registro) - registro);
            EXPECT_NE(capas.find(caso.escrito), std::string::npos) << capas;
            if (vez == 2) {
                EXPECT_EQ(bytes, guardado);
            }
            guardado = bytes;
            // The frame is closed and released so that the next AbrirDelMenu opens the file
            // afresh.
            CerrarMarco();
            marco.reset();
        }
    }
}

TEST_F(Editores, ElDibujoDeLaComposicion) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    Elegir({"Opacos", "Cerramientos y particiones interiores", "Fachadas",
            "Fachada de caravista con camara"});
    // Eight rows are the header, six layers and the empty row.
    EXPECT_EQ(v->SG_Camaras->GetRowCount(), 8);
    // Seis capas con dibujo, una al lado de otra a 300 píxeles por metro.
    std::vector<TImage*> dibujos;
    // Only the TImage children of the scroll box count as layer drawings.
    for (int i = 0; i < v->sbCerramientos->GetControlCount(); ++i)
        if (auto* img = dynamic_cast<TImage*>(v->sbCerramientos->GetControls(i)))
            dibujos.push_back(img);
    ASSERT_EQ(dibujos.size(), 6u);
    // At 300 pixels per metre, 0.115 m gives 34.5 and the width is 34; the next drawing starts at
    // 32 + 34 = 66, and 0.015 m gives 4.5, drawn as 4.
    EXPECT_EQ(dibujos[0]->GetLeft(), 32);
    EXPECT_EQ(dibujos[0]->GetTop(), 460);
    EXPECT_EQ(dibujos[0]->GetWidth(), 34); // 0,115 m
    EXPECT_EQ(dibujos[1]->GetLeft(), 66);
    EXPECT_EQ(dibujos[1]->GetWidth(), 4); // 0,015 m
    Capturar("editor_cerramiento_dibujo");
    // Un cerramiento de librería no se edita.
    Actual()->ElementoActual()->MarcarLibreria(true);
    Actual()->MostrarElemento(TIPO_CERRAMIENTO);
    for (TControl* c : std::initializer_list<TControl*>{
             v->edNombreCer, v->SG_Camaras, v->losMateriales, v->cbGrupoMaterial, v->Edit1,
             v->btnNuevoMaterial, v->btnCambiarCer, v->btnEliminarCer, v->btnAceptarCer,
             v->btnSubir, v->btnBajar})
        EXPECT_FALSE(c->GetEnabled()) << c->GetName().c_str();
}

// --- vidrios, marcos y huecos ---

TEST_F(Editores, UnVidrio) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    Elegir({"Semitransparentes", "Vidrios", "Laminados", "Laminado de seguridad de 8 mm"});
    ObjetoBase* a = Elemento(TIPO_ACRISTALAMIENTO, "Laminado de seguridad de 8 mm");
    EXPECT_EQ(v->pcSemitransparentes->GetActivePage(), v->tsVidrios);
    EXPECT_EQ(v->edConductanciaAcr->GetText(), "5.50");
    EXPECT_EQ(v->edFactorSolarAcr->GetText(), "0.780");
    Capturar("editor_vidrio");
    // 1,5 se rechaza: el factor queda sin definir y el campo vacío, en rojo.
    Teclear(v->edFactorSolarAcr, "1.5");
    Guion().AnswerMessageBox(IDOK);
    Pulsar(v->btnAceptarAcr);
    EXPECT_EQ(v->edFactorSolarAcr->GetText(), "");
    EXPECT_EQ(v->edFactorSolarAcr->GetFont()->GetColor(), ROJO);
    // Vacío: se pide.
    Guion().AnswerMessageBox(IDOK);
    // Accepting with the factor empty asks for it in a second box.
    Pulsar(v->btnAceptarAcr);
    EXPECT_TRUE(Mostrado("Introduzca el valor del factor solar"));
    Teclear(v->edFactorSolarAcr, "0.75");
    Pulsar(v->btnAceptarAcr);
    EXPECT_EQ(Valor(a, "Factor solar"), "0.750");
    // A valid factor turns the field black again.
    EXPECT_EQ(v->edFactorSolarAcr->GetFont()->GetColor(), NEGRO);
    // Uno que no se puede cambiar deja completar su factor solar.
    a->PonerLogico("puedeCambiar", false);
    Actual()->MostrarElemento(TIPO_ACRISTALAMIENTO);
    EXPECT_FALSE(v->edNombreAcr->GetEnabled());
    EXPECT_FALSE(v->edConductanciaAcr->GetEnabled());
    EXPECT_TRUE(v->edFactorSolarAcr->GetEnabled());
    EXPECT_TRUE(v->btnAceptarAcr->GetEnabled());
}

TEST_F(Editores, UnMarcoNuevoYUnoDeLibreria) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    Elegir({"Semitransparentes", "Marcos", "Madera"});
    // A new frame takes its group from the selected node, "Madera", and starts with conductance
    // 5.60, absorptance 0.90 and width 0.10.
    Actual()->CrearElemento(TIPO_MARCO);
    ObjetoBase* m = Actual()->ElementoActual();
    EXPECT_EQ(v->edFrameConduct->GetText(), "5.60");
    EXPECT_EQ(v->edFrameAbs->GetText(), "0.90");
    EXPECT_EQ(v->edFrameWidth->GetText(), "0.10");
    // Absorptance 0 is refused, with one box, and returns to 0.90 in red, while the conductance
    // 2.5 is taken.
    Teclear(v->edFrameAbs, "0");
    Teclear(v->edFrameConduct, "2.5");
    Guion().AnswerMessageBox(IDOK);
    Pulsar(v->btnAceptarMar);
    EXPECT_EQ(v->edFrameAbs->GetText(), "0.90");
    EXPECT_EQ(v->edFrameAbs->GetFont()->GetColor(), ROJO);
    EXPECT_EQ(Valor(m, "frameConduct"), "2.50");
    EXPECT_EQ(Valor(m, "Grupo"), "Madera");
    Capturar("editor_marco");
    // As a library element, every field and Accept are disabled.
    m->MarcarLibreria(true);
    Actual()->MostrarElemento(TIPO_MARCO);
    for (TControl* c : std::initializer_list<TControl*>{v->edNombreMar, v->edFrameConduct,
                                                        v->edFrameAbs, v->btnAceptarMar})
        EXPECT_FALSE(c->GetEnabled()) << c->GetName().c_str();
}

// Los valores que la ventana tiene y no enseña siguen ocultos al mostrar su elemento; los de
// al lado se ven.
TEST_F(Editores, LosValoresQueLaVentanaGuardaOcultosNoSeVen) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    struct Caso {
        std::initializer_list<const char*> camino;
        std::initializer_list<TControl*> ocultos;
        TControl* visible;
    };
    const Caso casos[] = {
        {{"Opacos", "Materiales y productos", "Aislantes", "Aislante reflexivo multicapa"},
         {v->lbVaporR, v->edVaporR, v->lbVaporRM},
         v->edVaporP},
        {{"Semitransparentes", "Marcos", "Madera", "Madera de pino"},
         {v->lbAnchoMar, v->edFrameWidth, v->lbAnchoMarM},
         v->edFrameAbs},
        {{"Semitransparentes", "Huecos y lucernarios", "Ventanas", "Ventana dormitorio"},
         {v->lbConductanciaAHue, v->edConductanciaAHue, v->lbFactorsolarHue, v->edFactorsolarHue,
          v->lbConductanciaMHue, v->edConductanciaMHue, v->lbAbsortividadHue, v->edAbsortividadHue},
         v->edPermeabilidadHue},
    };
    for (const Caso& c : casos) {
        // Each case checks that the fields stay hidden after the element is shown, while the one
        // next to them is visible.
        Elegir(c.camino);
        for (TControl* o : c.ocultos)
            EXPECT_FALSE(o->GetVisible()) << o->GetName().c_str();
        EXPECT_TRUE(c.visible->GetVisible()) << c.visible->GetName().c_str();
    }
}

TEST_F(Editores, UnHuecoEligeVidrioYMarco) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    Elegir({"Semitransparentes", "Huecos y lucernarios", "Ventanas", "Ventana dormitorio"});
    ObjetoBase* h = Elemento(TIPO_HUECO, "Ventana dormitorio");
    EXPECT_EQ(v->pcSemitransparentes->GetActivePage(), v->tsHuecos);
    EXPECT_EQ(v->cbGrupoVidrio->GetText(), "Dobles bajo emisivos");
    EXPECT_EQ(v->cbAcristalamiento->GetText(), "Doble 6-14-6 bajo emisivo");
    EXPECT_EQ(v->cbGrupoMarco->GetText(), "PVC");
    EXPECT_EQ(v->cbMarco->GetText(), "PVC de tres camaras");
    EXPECT_EQ(v->edPorcentajeHue->GetText(), "30.00");
    EXPECT_FALSE(v->ChcPuerta->GetChecked());
    EXPECT_TRUE(v->edPermeabilidadHue->GetEnabled());
    Capturar("editor_hueco");

    // Otro grupo de vidrios: su primer vidrio.
    ElegirEn(v->cbGrupoVidrio, "Laminados");
    EXPECT_EQ(v->cbAcristalamiento->GetText(), "Laminado de seguridad de 8 mm");
    ElegirEn(v->cbGrupoMarco, "Madera");
    ElegirEn(v->cbMarco, "Madera de pino");
    // An emptied percentage keeps the stored 30.00 on Accept.
    Teclear(v->edPorcentajeHue, "");
    Pulsar(v->btnAceptarHue);
    EXPECT_EQ(Valor(h, "Acristalamiento"), "Laminado de seguridad de 8 mm");
    EXPECT_EQ(Valor(h, "Grupo Acristalamiento"), "Laminados");
    EXPECT_EQ(Valor(h, "Marco"), "Madera de pino");
    EXPECT_EQ(Valor(h, "Porcentaje"), "30.00"); // vacío: sin cambio

    // Una puerta: la permeabilidad, 60 y bloqueada.
    SimulateClick(v->ChcPuerta, 5, 5);
    EXPECT_TRUE(v->ChcPuerta->GetChecked());
    EXPECT_EQ(v->edPermeabilidadHue->GetText(), "60");
    EXPECT_FALSE(v->edPermeabilidadHue->GetEnabled());
    Pulsar(v->btnAceptarHue);
    bool puerta = false;
    h->ObtenerLogico("esPuerta", puerta);
    EXPECT_TRUE(puerta);
    EXPECT_FALSE(v->edPermeabilidadHue->GetEnabled());

    // Al pasar a la página de los vidrios se elige el vidrio del hueco.
    v->pcSemitransparentes->SetActivePage(v->tsVidrios);
    // Changing the tab selects the tree node of the gap's glass, not the first glass.
    Actual()->CambiarPestana();
    ASSERT_NE(v->tvBaseDatos->GetSelected(), nullptr);
    EXPECT_EQ(v->tvBaseDatos->GetSelected()->GetText(), "Laminado de seguridad de 8 mm");
}

TEST_F(Editores, UnHuecoDeLibreriaNoSeAcepta) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    Elegir({"Semitransparentes", "Huecos y lucernarios", "Ventanas", "Ventana salon"});
    Actual()->ElementoActual()->MarcarLibreria(true);
    Actual()->MostrarElemento(TIPO_HUECO);
    // A library gap disables every field and Accept.
    for (TControl* c : std::initializer_list<TControl*>{
             v->edNombreHue, v->cbGrupoVidrio, v->cbAcristalamiento, v->cbGrupoMarco, v->cbMarco,
             v->edPorcentajeHue, v->ChcPuerta, v->btnAceptarHue})
        EXPECT_FALSE(c->GetEnabled()) << c->GetName().c_str();
    // No es una puerta: la permeabilidad se habilita al mostrar.
    EXPECT_TRUE(v->edPermeabilidadHue->GetEnabled());
}

// La variante regional: un vidrio de librería no se toca, y los vanos no muestran la
// permeabilidad.
TEST_F(Editores, LaVarianteRegional) {
    // Language code 2 changes labels and tree captions, so the tree path below reads "Vanos";
    // Actualizar applies the new labels to the open window.
    Idioma::Instancia()->FijarCodigoParaPruebas(2);
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    Actual()->Actualizar();
    EXPECT_EQ(v->lbPorcentajeHue->GetCaption(), "% vano cubierto por el marco");
    Elegir({"Semitransparentes", "Vidrios", "Laminados", "Laminado de seguridad de 8 mm"});
    Actual()->ElementoActual()->MarcarLibreria(true);
    Actual()->MostrarElemento(TIPO_ACRISTALAMIENTO);
    for (TControl* c : std::initializer_list<TControl*>{v->edNombreAcr, v->edConductanciaAcr,
                                                        v->edFactorSolarAcr, v->btnAceptarAcr})
        EXPECT_FALSE(c->GetEnabled()) << c->GetName().c_str();
    Elegir({"Semitransparentes", "Vanos y lucernarios", "Ventanas", "Ventana salon"});
    // In this variant, both the permeability field and its label are hidden.
    EXPECT_FALSE(v->edPermeabilidadHue->GetVisible());
    EXPECT_FALSE(v->lbPermeabilidadHue->GetVisible());
}

// El dibujo elegido con "..." se muestra enseguida y el material lo toma al aceptar, solo
// por su nombre de fichero.
TEST_F(Editores, ElDibujoElegidoSeGuardaAlAceptar) {
    AbrirDelMenu(ejemplo);
    TforGestorBD* v = Ventana();
    Elegir({"Opacos", "Materiales y productos", "Paneles", "Panel sandwich de acero"});
    ObjetoBase* m = Elemento(TIPO_MATERIAL, "Panel sandwich de acero");
    // The file answer is queued before the click that opens the dialog.
    Guion().AnswerFileDialog(carpeta.Ruta() + "/Imagenes/Materiales/mortero.png");
    Pulsar(v->btnDibujoMat);
    EXPECT_GT(v->edImagenMat->GetText().Pos("mortero.png"), 0);
    // The chosen picture is shown at once, but the element keeps its old image until Accept.
    EXPECT_EQ(Valor(m, "Imagen"), "panel_sandwich.png");
    Pulsar(v->btnAceptarMat);
    // Only the file name is stored, without the folder.
    EXPECT_EQ(Valor(m, "Imagen"), "mortero.png");
    // Un fichero que no existe no cambia nada.
    Guion().AnswerFileDialog(carpeta.Ruta() + "/Imagenes/Materiales/no_existe.png");
    Pulsar(v->btnDibujoMat);
    // Choosing a file that does not exist leaves the field showing the image chosen before.
    EXPECT_GT(v->edImagenMat->GetText().Pos("mortero.png"), 0);
}

} // namespace
