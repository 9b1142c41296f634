// Una sesión al azar con dos ventanas sobre ficheros que comparten nombres con otros valores y
// grupos, y una librería: importar y exportar vidrios, marcos y huecos con el filtro de grupo y
// los botones del diálogo, renombrar grupos, guardar, cerrar y volver a abrir. Tras cada paso,
// cada base es la del modelo (los valores del usuario), el árbol de cada ventana es su base,
// cada hueco usa partes de su propia base y anota los grupos que tienen, ningún fichero cambia
// sin que el paso lo escriba y las preguntas son las que el paso hace.
// QUENBAR_SEMILLAS, QUENBAR_SEMILLA_INICIAL y QUENBAR_PASOS alargan la corrida.

#include "tests/Vornak/editores_prueba.h"

#include "Vornak/Ventanalibreria.h"

#include "tests/comun/semillas.h"

#include "comunes/Hueco.h"
#include "comunes/bdLibreria.h"
#include "plataforma/base/string_list.h"
#include "plataforma/gui/forms/menus.h"
#include "plataforma/gui/widgets/combo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Grupos = std::map<std::string, std::set<std::string>>; // grupo -> nombres

struct HuecoM {
    std::string grupo, vidrio, marco;
};

// Una base tal como la ve el usuario: el grupo de cada vidrio y marco; el grupo y las partes
// de cada hueco. Los huecos anotan como grupos de sus partes los que ellas tienen.
struct BaseM {
    std::map<std::string, std::string> vidrios, marcos;
    std::map<std::string, HuecoM> huecos;
    bool operator==(const BaseM&) const = default;
};

// Los marcos del catálogo estándar que usa la base "a", con su grupo del catálogo.
const std::map<std::string, std::string> kDelCatalogo{{"PVC de tres camaras", "PVC"}};

std::string Vidrio(const std::string& nombre, const std::string& grupo, const char* u) {
    return "\"" + nombre + "\" = GLASS-TYPE\n     GROUP             = \"" + grupo +
           "\"\n     TYPE              = SHADING-COEF\n     SHADING-COEF      = 0.7\n"
           "     GLASS-CONDUCTANCE = " +
           u + "\n    ..\n";
}

std::string MarcoBD(const std::string& nombre, const std::string& grupo, const char* u) {
    return "\"" + nombre + "\" = NAME-FRAME\n      GROUP         = \"" + grupo +
           "\"\n      FRAME-WIDTH   = 0.065\n      FRAME-CONDUCT = " + u +
           "\n      FRAME-ABS     = 0.675\n    ..\n";
}

// El fichero de la base del modelo, con los valores de cada elemento; los marcos del catálogo
// no se escriben (el catálogo los da).
std::string Fichero(const BaseM& b, const char* u) {
    std::string texto = "$\nCAMBIO = NO\nCAMBIO-DUMVAT = NO\n$\nTEMPLARY = USER\n";
    for (const auto& [nombre, grupo] : b.vidrios)
        texto += Vidrio(nombre, grupo, u);
    for (const auto& [nombre, grupo] : b.marcos)
        if (!kDelCatalogo.count(nombre)) texto += MarcoBD(nombre, grupo, u);
    for (const auto& [nombre, h] : b.huecos)
        texto += "\"" + nombre + "\" = GAP\n     GROUP          = \"" + h.grupo +
                 "\"\n     GROUP-GLASS         = \"" + b.vidrios.at(h.vidrio) +
                 "\"\n     GLASS-TYPE          = \"" + h.vidrio +
                 "\"\n     GROUP-FRAME       = \"" + b.marcos.at(h.marco) +
                 "\"\n     NAME-FRAME        = \"" + h.marco +
                 "\"\n     PORCENTAGE        = 20\n     INF-COEF          = 27\n    ..\n";
    return Crlf(texto);
}

BaseM BaseA() {
    BaseM b;
    b.vidrios = {{"Doble", "Dobles"}, {"Simple", "Simples"}};
    b.marcos = {{"PVC", "Plasticos"}, {"Madera", "Maderas"}, {"PVC de tres camaras", "PVC"}};
    b.huecos = {{"Ventana", {"Ventanas", "Doble", "PVC"}},
                {"Puerta", {"Puertas", "Simple", "Madera"}},
                {"Dormitorio", {"Ventanas", "Doble", "PVC de tres camaras"}}};
    return b;
}

BaseM BaseB() {
    BaseM b;
    b.vidrios = {{"Doble", "Vidrios B"}, {"Triple", "Vidrios B"}};
    b.marcos = {{"PVC", "Marcos B"}, {"Aluminio", "Metalicos"}};
    b.huecos = {{"Ventana", {"Ventanas", "Triple", "Aluminio"}},
                {"Lucernario", {"Lucernarios", "Doble", "PVC"}}};
    return b;
}

BaseM BaseLib() {
    BaseM b;
    b.vidrios = {{"Doble", "LibVidrios"}, {"Laminado", "LibVidrios"}, {"Bajo emisivo", "Otros"}};
    b.marcos = {{"PVC", "LibMarcos"}, {"Roble", "LibMarcos"}};
    b.huecos = {{"Ventana L", {"Ventanas", "Doble", "PVC"}},
                {"Puerta L", {"Puertas", "Laminado", "Roble"}},
                {"Ventana", {"Ventanas", "Laminado", "PVC"}},
                {"Claraboya", {"Lucernarios", "Bajo emisivo", "Roble"}}};
    return b;
}

const std::vector<TipoObjeto> kTipos{TIPO_ACRISTALAMIENTO, TIPO_MARCO, TIPO_HUECO};

const char* NodoDeTipo(TipoObjeto tipo) {
    return tipo == TIPO_ACRISTALAMIENTO ? "Vidrios"
           : tipo == TIPO_MARCO         ? "Marcos"
                                        : "Huecos y lucernarios";
}

// Los grupos del modelo de un tipo, con sus nombres.
Grupos GruposDe(const BaseM& b, TipoObjeto tipo) {
    Grupos g;
    if (tipo == TIPO_ACRISTALAMIENTO)
        for (const auto& [n, grupo] : b.vidrios)
            g[grupo].insert(n);
    else if (tipo == TIPO_MARCO)
        for (const auto& [n, grupo] : b.marcos)
            g[grupo].insert(n);
    else
        for (const auto& [n, h] : b.huecos)
            g[h.grupo].insert(n);
    return g;
}

bool Tiene(const BaseM& b, TipoObjeto tipo, const std::string& nombre) {
    return tipo == TIPO_ACRISTALAMIENTO ? b.vidrios.count(nombre) > 0
           : tipo == TIPO_MARCO         ? b.marcos.count(nombre) > 0
                                        : b.huecos.count(nombre) > 0;
}

// Copia al destino el elemento del origen con lo que usa: lo que el destino ya tiene se queda.
void CopiarEnModelo(const BaseM& origen, BaseM& destino, TipoObjeto tipo, const std::string& n) {
    if (Tiene(destino, tipo, n)) return;
    if (tipo == TIPO_ACRISTALAMIENTO) {
        destino.vidrios[n] = origen.vidrios.at(n);
    } else if (tipo == TIPO_MARCO) {
        destino.marcos[n] = origen.marcos.at(n);
    } else {
        const HuecoM& h = origen.huecos.at(n);
        CopiarEnModelo(origen, destino, TIPO_MARCO, h.marco);
        CopiarEnModelo(origen, destino, TIPO_ACRISTALAMIENTO, h.vidrio);
        destino.huecos[n] = h;
    }
}

// Lo que el gestor tiene, leído como el modelo; cada hueco, además, con los grupos que anota
// y con sus partes en la propia base.
BaseM Leido(GestorBD* g, std::vector<std::string>& faltas) {
    BaseM b;
    auto valor = [](ObjetoBase* e, const char* clave) {
        AnsiString v;
        e->ValorPropiedad(clave, v);
        return std::string(v.c_str());
    };
    auto elementos = [g](TipoObjeto tipo) {
        std::vector<ObjetoBase*> todos;
        bdLibreria* base = g->Base(tipo);
        for (int i = 0; base && i < base->NumeroHijos(); ++i)
            todos.push_back(base->Hijo(i));
        return todos;
    };
    for (ObjetoBase* e : elementos(TIPO_ACRISTALAMIENTO))
        b.vidrios[e->ObtenerNombre().c_str()] = valor(e, "Grupo");
    for (ObjetoBase* e : elementos(TIPO_MARCO))
        b.marcos[e->ObtenerNombre().c_str()] = valor(e, "Grupo");
    for (ObjetoBase* e : elementos(TIPO_HUECO)) {
        HuecoM h{valor(e, "Grupo"), valor(e, "Acristalamiento"), valor(e, "Marco")};
        const std::string nombre = e->ObtenerNombre().c_str();
        b.huecos[nombre] = h;
        const auto vidrio = b.vidrios.find(h.vidrio);
        const auto marco = b.marcos.find(h.marco);
        if (vidrio == b.vidrios.end() || marco == b.marcos.end())
            faltas.push_back(nombre + ": una parte no está en su base");
        else if (valor(e, "Grupo Acristalamiento") != vidrio->second ||
                 valor(e, "Grupo Marco") != marco->second)
            faltas.push_back(nombre + ": anota " + valor(e, "Grupo Acristalamiento") + "/" +
                             valor(e, "Grupo Marco") + ", sus partes están en " + vidrio->second +
                             "/" + marco->second);
    }
    return b;
}

std::string Texto(const BaseM& b) {
    std::string t;
    for (const auto& [n, g] : b.vidrios)
        t += "V " + n + " [" + g + "]\n";
    for (const auto& [n, g] : b.marcos)
        t += "M " + n + " [" + g + "]\n";
    for (const auto& [n, h] : b.huecos)
        t += "H " + n + " [" + h.grupo + "] " + h.vidrio + " / " + h.marco + "\n";
    return t;
}

class SesionAlAzar : public CorridaAlAzar<PruebaEditores> {
protected:
    struct VentanaM {
        AnsiString ruta;
        BaseM base, guardada;
        VistaGestorBD* vista = nullptr;
        bool cambios = false;
    };

    void Correr(unsigned semilla, int pasos) override {
        azar.seed(semilla);
        rutas[0] = carpeta.Fichero("Lib/a.bdc", Fichero(BaseA(), "2.8"));
        rutas[1] = carpeta.Fichero("Lib/b.bdc", Fichero(BaseB(), "1.4"));
        rutas[2] = carpeta.Fichero("Lib/lib.bdc", Fichero(BaseLib(), "0.9"));
        ventanas[0] = {rutas[0], BaseA(), BaseA(), nullptr, false};
        ventanas[1] = {rutas[1], BaseB(), BaseB(), nullptr, false};
        libreria = BaseLib();
        for (int i = 0; i < 3; ++i)
            bytes[i] = LeerBytes(rutas[i]);
        for (VentanaM& w : ventanas)
            w.vista = AbrirDelMenu(w.ruta);
        Comprobar("inicio", -1);
        for (int paso = 0; paso < pasos && !HasFatalFailure(); ++paso) {
            VentanaM& w = ventanas[Azar(2)];
            w.vista->Ventana()->SetFocus();
            ASSERT_EQ(Actual(), w.vista);
            std::string que;
            int escrito = -1;
            switch (Azar(10)) {
            case 0:
            case 1:
            case 2:
                que = Importar(w);
                break;
            case 3:
            case 4:
                que = Exportar(w, escrito);
                break;
            case 5:
            case 6:
            case 7:
                que = RenombrarGrupo(w);
                break;
            case 8:
                que = "Guardar";
                Marco()->mnuGuardar->Click();
                w.guardada = w.base;
                w.cambios = false;
                escrito = &w == &ventanas[0] ? 0 : 1;
                break;
            default:
                que = CerrarYAbrir(w);
                break;
            }
            ASSERT_EQ(Guion().PendingAnswers(), 0) << "paso " << paso << ": " << que;
            Comprobar("paso " + std::to_string(paso) + ": " + que, escrito);
        }
    }

    unsigned Azar(unsigned n) { return azar() % n; }
    template <class C> auto Uno(const C& c) {
        auto it = c.begin();
        std::advance(it, Azar(static_cast<unsigned>(c.size())));
        return *it;
    }

    // Prepara la respuesta al diálogo de la librería: los nombres de un grupo del listado,
    // elegidos con un botón u otro (">" uno, ">>" el grupo entero, ">>" y "<" los que sobran,
    // o ">>", "<<" y Cancelar). Da los que se elegirán: vacío si se cancela.
    std::set<std::string> ContestarDialogo(const BaseM& listado, TipoObjeto tipo,
                                           const std::set<std::string>& elegibles) {
        const Grupos grupos = GruposDe(listado, tipo);
        std::vector<std::string> candidatos;
        for (const auto& [g, nombres] : grupos)
            if (std::any_of(nombres.begin(), nombres.end(),
                            [&](const std::string& n) { return elegibles.count(n) > 0; }))
                candidatos.push_back(g);
        unsigned forma = candidatos.empty() ? 3 : Azar(4);
        const std::string grupo = candidatos.empty() ? std::string() : Uno(candidatos);
        std::set<std::string> elegidos;
        if (forma == 1) {
            elegidos = grupos.at(grupo);
            for (const std::string& n : elegidos)
                if (!elegibles.count(n)) forma = 0;
        }
        if (forma == 0 || forma == 2) {
            std::vector<std::string> posibles;
            for (const std::string& n : grupos.at(grupo))
                if (elegibles.count(n)) posibles.push_back(n);
            elegidos = {Uno(posibles)};
        }
        if (forma == 3) elegidos.clear();
        const std::set<std::string> delGrupo =
            grupo.empty() ? std::set<std::string>() : grupos.at(grupo);
        Guion().AnswerShowModal([forma, grupo, elegidos, delGrupo](TObject* f) {
            auto* d = static_cast<TforLibreria*>(f);
            if (forma == 3) {
                d->btnAgregarTodo->Click();
                d->btnEliminarTodo->Click();
                EXPECT_EQ(ListaDeLibreria(d, true), std::vector<std::string>());
                d->btnCancelar->Click();
                return;
            }
            d->cbGrupo->SetItemIndex(d->cbGrupo->GetItems()->IndexOf(grupo.c_str()));
            d->cbGrupoChange(d->cbGrupo);
            const std::vector<std::string> mostrados = ListaDeLibreria(d, false);
            EXPECT_EQ(std::set<std::string>(mostrados.begin(), mostrados.end()), delGrupo) << grupo;
            if (forma == 0) {
                MarcarEnLibreria(d, false, *elegidos.begin());
                d->btnAgregar->Click();
            } else {
                d->btnAgregarTodo->Click();
                for (const std::string& otro : delGrupo) {
                    if (elegidos.count(otro)) continue;
                    MarcarEnLibreria(d, true, otro);
                    d->btnEliminar->Click();
                }
            }
            EXPECT_EQ(ListaDeLibreria(d, true),
                      std::vector<std::string>(elegidos.begin(), elegidos.end()));
            d->btnAceptar->Click();
        });
        return elegidos;
    }

    // Los elegidos que el destino ya tiene no se copian, y un aviso los dice.
    void EsperarYaHay(const BaseM& destino, TipoObjeto tipo, const std::set<std::string>& elegidos,
                      const char* donde) {
        avisoNombres.clear();
        for (const std::string& n : elegidos)
            if (Tiene(destino, tipo, n)) avisoNombres.push_back(n);
        if (avisoNombres.empty()) return;
        Guion().AnswerMessageBox(IDOK);
        avisoEsperado = std::string("Ya hay en ") + donde;
    }

    void ComprobarAviso() {
        if (avisoEsperado.empty()) return;
        const std::string texto = Guion().ShownBoxes().back().text.c_str();
        EXPECT_EQ(texto.rfind(avisoEsperado, 0), 0u) << texto;
        for (const std::string& n : avisoNombres)
            EXPECT_NE(texto.find(n), std::string::npos) << texto;
        avisoEsperado.clear();
    }

    static std::string Nombres(const std::set<std::string>& nombres) {
        std::string t;
        for (const std::string& n : nombres)
            t += (t.empty() ? "" : ", ") + n;
        return t;
    }

    std::string Importar(VentanaM& w) {
        const TipoObjeto tipo = Uno(kTipos);
        Elegir({"Semitransparentes", NodoDeTipo(tipo)});
        std::set<std::string> todos;
        for (const auto& [g, nombres] : GruposDe(libreria, tipo))
            todos.insert(nombres.begin(), nombres.end());
        Guion().AnswerFileDialog(rutas[2]);
        const std::set<std::string> elegidos = ContestarDialogo(libreria, tipo, todos);
        EsperarYaHay(w.base, tipo, elegidos, "la base");
        w.vista->Ventana()->pmCargarLibreria->Click();
        ComprobarAviso();
        for (const std::string& n : elegidos)
            CopiarEnModelo(libreria, w.base, tipo, n);
        if (!elegidos.empty()) w.cambios = true;
        return std::string("importar ") + NodoDeTipo(tipo) + ": " + Nombres(elegidos);
    }

    // Se exporta lo que no es del catálogo ni lo usa: la librería no guarda lo del catálogo
    // y, al guardarla, pregunta por ello.
    std::string Exportar(VentanaM& w, int& escrito) {
        const TipoObjeto tipo = Uno(kTipos);
        Elegir({"Semitransparentes", NodoDeTipo(tipo)});
        std::set<std::string> elegibles;
        for (const auto& [g, nombres] : GruposDe(w.base, tipo))
            for (const std::string& n : nombres) {
                const std::string& marco = tipo == TIPO_HUECO   ? w.base.huecos.at(n).marco
                                           : tipo == TIPO_MARCO ? n
                                                                : std::string();
                if (!kDelCatalogo.count(marco)) elegibles.insert(n);
            }
        Guion().AnswerFileDialog(rutas[2]);
        const std::set<std::string> elegidos = ContestarDialogo(w.base, tipo, elegibles);
        EsperarYaHay(libreria, tipo, elegidos, "la librería");
        w.vista->Ventana()->pmnuGuardarLibreria->Click();
        ComprobarAviso();
        for (const std::string& n : elegidos)
            CopiarEnModelo(w.base, libreria, tipo, n);
        if (!elegidos.empty()) {
            w.cambios = true;
            escrito = 2;
            // La librería que queda cargada es la del modelo, con sus huecos bien anotados.
            std::vector<std::string> faltas;
            EXPECT_EQ(Texto(Leido(w.vista->Libreria(), faltas)), Texto(libreria));
            EXPECT_EQ(faltas, std::vector<std::string>());
        }
        return std::string("exportar ") + NodoDeTipo(tipo) + ": " + Nombres(elegidos);
    }

    // Renombra un grupo de vidrios, marcos o huecos: a un nombre nuevo o, a veces, al de
    // otro grupo del tipo (se rechaza, salvo si solo tiene marcos del catálogo: se juntan).
    std::string RenombrarGrupo(VentanaM& w) {
        const TipoObjeto tipo = Uno(kTipos);
        const Grupos grupos = GruposDe(w.base, tipo);
        const std::string viejo = Uno(grupos).first;
        Elegir({"Semitransparentes", NodoDeTipo(tipo), viejo.c_str()});
        bool ocupado = grupos.size() > 1 && Azar(5) == 0;
        std::string nuevo = "Grupo " + std::to_string(++nuevos);
        if (ocupado)
            while ((nuevo = Uno(grupos).first) == viejo) {
            }
        std::set<std::string> mueven, quedan;
        for (const std::string& n : grupos.at(viejo))
            (tipo == TIPO_MARCO && kDelCatalogo.count(n) ? quedan : mueven).insert(n);
        const bool seJuntan =
            ocupado && tipo == TIPO_MARCO &&
            std::all_of(grupos.at(nuevo).begin(), grupos.at(nuevo).end(),
                        [](const std::string& n) { return kDelCatalogo.count(n) > 0; });
        if (seJuntan) ocupado = false;
        if (ocupado || !quedan.empty()) Guion().AnswerMessageBox(IDOK);
        TforGestorBD* v = w.vista->Ventana();
        CambiarGrupo(tipo == TIPO_ACRISTALAMIENTO ? v->pmnuCambiarGVidrio
                     : tipo == TIPO_MARCO         ? v->pmnuCambiarGMarco
                                                  : v->pmnuCambiarGHueco,
                     nuevo.c_str());
        const std::string que = std::string("renombrar ") + NodoDeTipo(tipo) + " " + viejo +
                                " -> " + nuevo + (seJuntan ? " (se juntan)" : "");
        if (ocupado) {
            EXPECT_EQ(Guion().ShownBoxes().back().text,
                      "El nombre del grupo ya está siendo utilizado");
            return que + " (ocupado)";
        }
        if (!quedan.empty()) {
            EXPECT_NE(Guion().ShownBoxes().back().text.Pos("catálogo estándar"), 0) << que;
        }
        if (mueven.empty()) return que + " (solo del catálogo)";
        for (const std::string& n : mueven) {
            if (tipo == TIPO_ACRISTALAMIENTO) w.base.vidrios[n] = nuevo;
            if (tipo == TIPO_MARCO) w.base.marcos[n] = nuevo;
            if (tipo == TIPO_HUECO) w.base.huecos[n].grupo = nuevo;
        }
        w.cambios = true;
        return que;
    }

    // Cierra la ventana (sin guardar si tiene cambios) y vuelve a abrir su fichero.
    std::string CerrarYAbrir(VentanaM& w) {
        if (w.cambios) Guion().AnswerMessageBox(IDNO);
        w.vista->Ventana()->Close();
        Application->ProcessMessages();
        if (w.cambios) {
            EXPECT_EQ(Guion().ShownBoxes().back().text, "¿Desea guardar los cambios?");
        }
        w.vista = AbrirDelMenu(w.ruta);
        w.base = w.guardada;
        w.cambios = false;
        return "cerrar y abrir";
    }

    void Comprobar(const std::string& donde, int escrito) {
        SCOPED_TRACE(donde);
        for (int i = 0; i < 3; ++i) {
            const std::string ahora = LeerBytes(rutas[i]);
            if (i != escrito) {
                EXPECT_EQ(ahora, bytes[i]) << rutas[i].c_str();
            }
            bytes[i] = ahora;
        }
        for (VentanaM& w : ventanas) {
            SCOPED_TRACE(w.ruta.c_str());
            std::vector<std::string> faltas;
            const BaseM leida = Leido(w.vista->Gestor(), faltas);
            EXPECT_EQ(Texto(leida), Texto(w.base));
            EXPECT_EQ(faltas, std::vector<std::string>());
            for (TipoObjeto tipo : kTipos) {
                Grupos arbol;
                TTreeNode* nodo = Nodo(w.vista->Ventana(), {"Semitransparentes", NodoDeTipo(tipo)});
                ASSERT_NE(nodo, nullptr);
                for (TTreeNode* g = nodo->getFirstChild(); g; g = g->getNextSibling())
                    for (TTreeNode* e = g->getFirstChild(); e; e = e->getNextSibling())
                        arbol[g->GetText().c_str()].insert(e->GetText().c_str());
                EXPECT_EQ(arbol, GruposDe(w.base, tipo)) << NodoDeTipo(tipo);
            }
        }
    }

    std::mt19937 azar;
    AnsiString rutas[3];
    std::string bytes[3];
    VentanaM ventanas[2];
    BaseM libreria;
    std::string avisoEsperado;
    std::vector<std::string> avisoNombres;
    int nuevos = 0;
};

TEST_F(SesionAlAzar, DosVentanasYUnaLibreria) {
    PorSemillas(3, 40, [this](unsigned semilla, int pasos) { return Una(semilla, pasos); });
}

// Corridas largas que dieron con un fallo, cortadas en el paso que lo mostró.
TEST_F(SesionAlAzar, CorridasGuardadas) {
    PorSemillas({{2, 120,
                  "renombrar Marcos Plasticos -> PVC, que solo tiene el marco del "
                  "catálogo: se juntan"}},
                [this](unsigned semilla, int pasos) { return Una(semilla, pasos); });
}

} // namespace
