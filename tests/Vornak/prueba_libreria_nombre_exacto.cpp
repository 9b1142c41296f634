// Guardar en una librería lee, para añadirle lo exportado, el fichero que va a escribir: nunca
// otro cuyo nombre solo difiere en mayúsculas, cuyos elementos acabarían en este.

#include "tests/Vornak/vornak_prueba.h"

#include "plataforma/gui/forms/menus.h"
#include "plataforma/gui/widgets/tree_view.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using LibreriaNombreExacto = PruebaVornak;

TEST_F(LibreriaNombreExacto, GuardarEnUnaLibreriaNoMezclaOtraQueDifiereEnMayusculas) {
    const AnsiString ajena = carpeta.Fichero(
        "Lib/LIBRERIA.BDC", Crlf("$\nCAMBIO = NO\nCAMBIO-DUMVAT = NO\n$\nTEMPLARY = USER\n" +
                                 Material("Ajeno", "Piedras", "2.2")));
    const std::string antes = LeerBytes(ajena);
    AbrirDelMenu(segunda);
    TforGestorBD* v = Ventana();
    v->tvBaseDatos->SetSelected(Nodo(v, {"Opacos", "Materiales y productos"}));
    const AnsiString destino = carpeta.Ruta() + "Lib/libreria.bdc";
    Guion().AnswerFileDialog(destino);
    Guion().AnswerShowModal(ElegirTodoYAceptar);
    v->pmnuGuardarLibreria->Click();
    EXPECT_EQ(Guion().PendingAnswers(), 0);
    const std::string texto = LeerBytes(destino);
    EXPECT_NE(texto.find("\"Marcos\" = MATERIAL"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("Ajeno"), std::string::npos) << texto;
    EXPECT_EQ(LeerBytes(ajena), antes);
}

} // namespace
