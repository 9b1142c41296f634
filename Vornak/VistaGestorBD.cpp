/*
 * Builds the tree view of one open database and maps tree selections and tab changes to the
 * per-type element views. Mostrar creates the root, the "Opacos" and "Semitransparentes"
 * categories and, unless hidden, a thermal bridge node, and each of the six views fills its own
 * branch beneath them. The selected element is kept in actual and shown by the view of its type;
 * DejarElemento guards leaving it with unaccepted edits, and both CambiarPestana and Cerrar go
 * through it. The window, view and tree-node pointers are shared state that VentanaDestruida,
 * VaciarArbol and Cerrar reset to null, which is why most methods begin by checking ventana.
 */
#include "Vornak/VistaGestorBD.h"

#include "Vornak/UtilArbol.h"
#include "Vornak/VentanaGestorBD.h"
#include "Vornak/Ventanalibreria.h"
#include "Vornak/VistabdAcristalamientos.h"
#include "Vornak/VistabdCerramientos.h"
#include "Vornak/VistabdHuecos.h"
#include "Vornak/VistabdMarcos.h"
#include "Vornak/VistabdMateriales.h"
#include "Vornak/VistabdPuentesTermicos.h"

#include "comunes/Cambios.h"
#include "comunes/Error.h"
#include "comunes/GestorBD.h"
#include "comunes/Idioma.h"
#include "plataforma/base/modal_hooks.h"
#include "plataforma/base/string_list.h"
#include "plataforma/gui/forms/menus.h"
#include "plataforma/gui/kernel/application.h"
#include "plataforma/gui/widgets/label.h"
#include "plataforma/gui/widgets/page_control.h"
#include "plataforma/gui/widgets/tree_view.h"

namespace {
// Image indexes passed to AnadirNodoTipo for the root node and for the category and group folders.
constexpr int ICONO_RAIZ = 15;
constexpr int ICONO_CARPETA = 8;
constexpr int ICONO_CARPETA_ABIERTA = 7;
constexpr const char* PUENTES_TERMICOS = "Puentes térmicos";
} // namespace

VistaGestorBD::VistaGestorBD(GestorBD* gestor) : gestor(gestor) {
    // The window is created before the views because each view is constructed with it; every view
    // is built on the matching base of gestor, so gestor must not be null.
    ventana = new TforGestorBD(Application, this);
    vistaMateriales = new VistabdMateriales(gestor->Materiales(), ventana);
    vistaCerramientos = new VistabdCerramientos(gestor->Cerramientos(), ventana);
    vistaAcristalamientos = new VistabdAcristalamientos(gestor->Acristalamientos(), ventana);
    vistaMarcos = new VistabdMarcos(gestor->Marcos(), ventana);
    vistaHuecos = new VistabdHuecos(gestor->Huecos(), ventana);
    vistaPuentes = new VistabdPuentesTermicos(gestor->PuentesTermicos(), ventana);
    miembrosGrupo = std::make_unique<TStringList>();
    nombresGrupos = std::make_unique<TStringList>();
    error = Error::Instancia();
    idioma = Idioma::Instancia();
    // Only with language code 2 does the tree sort its nodes (stData); with any other code, nodes
    // keep the order in which they were added.
    if (idioma->Codigo() == 2) ventana->tvBaseDatos->SetSortType(stData);
}

// The library dialog and the views go before the window. ventana is cleared before
// OlvidarControlador and delete, so any method reached while the window is being destroyed sees no
// window and returns at its ventana check.
VistaGestorBD::~VistaGestorBD() {
    dialogoLibreria.reset();
    BorrarVistas();
    if (ventana) {
        TforGestorBD* v = ventana;
        ventana = nullptr;
        v->OlvidarControlador();
        delete v;
    }
}

// Drops the window pointer without deleting it, and forgets the tree nodes, which belong to that
// window's tree.
void VistaGestorBD::VentanaDestruida() {
    ventana = nullptr;
    BorrarVistas();
    nodoRaiz = nodoOpacos = nodoSemitransparentes = nodoPuentes = nullptr;
}

// Each pointer is nulled after its delete, so a second call (destructor after VentanaDestruida or
// Cerrar) only deletes null pointers. nombresGrupos is released here too, but miembrosGrupo is
// not.
void VistaGestorBD::BorrarVistas() {
    delete vistaMateriales;
    delete vistaCerramientos;
    delete vistaAcristalamientos;
    delete vistaMarcos;
    delete vistaHuecos;
    delete vistaPuentes;
    vistaMateriales = nullptr;
    vistaCerramientos = nullptr;
    vistaAcristalamientos = nullptr;
    vistaMarcos = nullptr;
    vistaHuecos = nullptr;
    vistaPuentes = nullptr;
    nombresGrupos.reset();
}

// After BorrarVistas every case returns null, so callers must check the result.
VistabdElementos* VistaGestorBD::VistaDeTipo(TipoObjeto tipo) const {
    switch (tipo) {
    case TIPO_MATERIAL:
        return vistaMateriales;
    case TIPO_CERRAMIENTO:
        return vistaCerramientos;
    case TIPO_ACRISTALAMIENTO:
        return vistaAcristalamientos;
    case TIPO_MARCO:
        return vistaMarcos;
    case TIPO_HUECO:
        return vistaHuecos;
    case TIPO_PUENTE_TERMICO:
        return vistaPuentes;
    default:
        return nullptr;
    }
}

namespace {

// Los nodos añadidos mientras vive se muestran todos de una vez al final.
class ArbolDeUnaVez {
public:
    // BeginUpdate and EndUpdate are paired through the object's lifetime, so the tree is released
    // even if filling it throws. Copying is deleted so that EndUpdate runs exactly once.
    explicit ArbolDeUnaVez(TTreeNodes* nodos) : nodos_(nodos) { nodos_->BeginUpdate(); }
    ~ArbolDeUnaVez() { nodos_->EndUpdate(); }
    ArbolDeUnaVez(const ArbolDeUnaVez&) = delete;
    ArbolDeUnaVez& operator=(const ArbolDeUnaVez&) = delete;

private:
    TTreeNodes* nodos_;
};

} // namespace

void VistaGestorBD::Mostrar() {
    // After a close or a window destruction there is no tree to fill.
    if (!ventana) return;
    TTreeNodes* nodos = ventana->tvBaseDatos->GetItems();
    {
        // The scope closes before Show, so the whole tree is laid out once instead of after every
        // node.
        ArbolDeUnaVez deUnaVez(nodos);
        nodoRaiz =
            AnadirNodoTipo(nodos, nullptr, "Proyecto: " + nombreVisible, TIPO_NINGUNO, ICONO_RAIZ);
        nodoOpacos = AnadirNodoTipo(nodos, nodoRaiz, "Opacos", TIPO_NINGUNO, ICONO_CARPETA);
        nodoSemitransparentes =
            AnadirNodoTipo(nodos, nodoRaiz, "Semitransparentes", TIPO_NINGUNO, ICONO_CARPETA);
        // The order of these calls sets the order of the type nodes under each category.
        vistaMateriales->LlenarArbol(nodoOpacos);
        vistaCerramientos->LlenarArbol(nodoOpacos);
        vistaAcristalamientos->LlenarArbol(nodoSemitransparentes);
        vistaMarcos->LlenarArbol(nodoSemitransparentes);
        vistaHuecos->LlenarArbol(nodoSemitransparentes);
        // When bridges are hidden, nodoPuentes stays null; the expansion loop below skips it.
        if (puentesVisibles) {
            nodoPuentes = AnadirNodoTipo(nodos, nodoRaiz, PUENTES_TERMICOS, TIPO_PUENTE_TERMICO,
                                         ICONO_CARPETA);
            vistaPuentes->LlenarArbol(nodoPuentes);
            ventana->tsPuentes->SetTabVisible(true);
        }
        // A la vista, los tipos de elemento de cada categoría.
        nodoRaiz->Expand(false);
        for (TTreeNode* categoria : {nodoOpacos, nodoSemitransparentes, nodoPuentes})
            if (categoria) categoria->Expand(false);
    }
    ventana->Show();
}

void VistaGestorBD::VaciarArbol() {
    if (!ventana) return;
    // Clear deletes every node. Each view must then forget the node it kept, or it would later use
    // a deleted node.
    ventana->tvBaseDatos->GetItems()->Clear();
    nodoRaiz = nodoOpacos = nodoSemitransparentes = nodoPuentes = nullptr;
    // VistaDeTipo yields null views after a close, and those are skipped.
    for (TipoObjeto t : {TIPO_MATERIAL, TIPO_CERRAMIENTO, TIPO_ACRISTALAMIENTO, TIPO_MARCO,
                         TIPO_HUECO, TIPO_PUENTE_TERMICO})
        if (VistabdElementos* v = VistaDeTipo(t)) v->OlvidarNodo();
}

void VistaGestorBD::Actualizar() {
    if (!ventana) return;
    // Only the menu items are hidden here. PrepararMenuContextual makes some of them visible again
    // for the node it is given.
    if (gestor->EsEstandar()) {
        for (TMenuItem* item :
             {ventana->pmnuMateriales, ventana->pmnuCerramientos, ventana->pmnuVidrios,
              ventana->pmnuMarcos, ventana->pmnuHuecos, ventana->pmnuPuentes, ventana->pmnuCGMat,
              ventana->pmnuCGCer, ventana->pmnuCGVid, ventana->pmnuCGMar, ventana->pmnuCGHue,
              ventana->pmnuCGPue, ventana->pmnuEliminar, ventana->pmCargarLibreria})
            item->SetVisible(false);
        ventana->pmnuGuardarLibreria->SetVisible(true);
        error->Mensaje(64, nombreVisible);
    }
    ventana->tsHuecos->SetCaption(idioma->Traducir("Huecos") + " y lucernarios");
    // "% hueco cubierto por el marco", o "% vano..." en la variante regional.
    ventana->lbPorcentajeHue->SetCaption("% " + AnsiLowerCase(idioma->Traducir("Hueco")) +
                                         " cubierto por el marco");
}

void VistaGestorBD::AceptarElemento(TipoObjeto tipo) {
    if (!ventana) return;
    // La página del tipo no se deshabilita ni un momento: el control que tiene el foco (el
    // "Aceptar" pulsado) lo perdería, y sin foco el teclado no hace nada.
    TTabSheet* suya = ventana->PaginaDeTipo(tipo);
    // Enabling is set page by page in one pass, so the type's own page never goes through a
    // disabled state.
    for (TTabSheet* pagina : {ventana->tsMateriales, ventana->tsCerramientos, ventana->tsPuentes,
                              ventana->tsVidrios, ventana->tsMarcos, ventana->tsHuecos})
        pagina->SetEnabled(pagina == suya);
    if (VistabdElementos* vista = VistaDeTipo(tipo)) {
        // Lo que el usuario cambia en un elemento supuesto y acepta es suyo: desde ahí se
        // guarda en la base como los demás.
        if (actual && vista->HayCambios(actual)) actual->MarcarSupuesto(false);
        vista->AceptarElemento(actual);
    }
    // The base is marked as changed on every call, even when there is no view or no current
    // element.
    CambiosHechos();
}

void VistaGestorBD::CambiosHechos() {
    // HayCambios reads this same "Cambios" flag back, and Cerrar relies on it to decide whether to
    // offer saving.
    gestor->ObtenerCambios()->PonerLogico("Cambios", true);
}

bool VistaGestorBD::HayCambios() const {
    return gestor->ObtenerCambios()->ValorIndicador("Cambios");
}

void VistaGestorBD::SeleccionarNodo(TTreeNode* nodo) {
    if (!ventana) return;
    // The pages are hidden first, so every early return below leaves them hidden.
    ventana->pcBaseDatos->SetVisible(false);
    if (!nodo || !nodo->GetParent()) return;
    TipoObjeto tipo = TipoDeNodo(nodo);
    // Los elementos están en el nivel 4, los puentes térmicos en el 3; más arriba, grupos.
    bool esElemento = tipo == TIPO_PUENTE_TERMICO ? nodo->GetLevel() == 3 : nodo->GetLevel() == 4;
    if (!esElemento) return;
    // The element is looked up by the node's text, so within a type the text of a node must match
    // the element's name.
    ObjetoBase* elemento = gestor->Buscar(tipo, nodo->GetText());
    if (!elemento) return;
    // actual changes only when an element is found; selecting any other node keeps the previous
    // element as actual.
    actual = elemento;
    ventana->pcBaseDatos->SetVisible(true);
    MostrarElemento(tipo);
}

bool VistaGestorBD::DejarElemento() {
    // With nothing shown, or nothing changed, leaving is always allowed.
    if (!ventana || !actual) return true;
    const TipoObjeto tipo = actual->ObtenerTipo();
    VistabdElementos* vista = VistaDeTipo(tipo);
    if (!vista || !vista->HayCambios(actual)) return true;
    switch (error->Preguntar("¿Desea aceptar los cambios?", "Información",
                             MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        AceptarElemento(tipo);
        // Lo aceptado se vuelve a mostrar; lo que sigue cambiado no se pudo aceptar.
        return !vista->HayCambios(actual);
    case IDNO:
        // Redisplaying the stored element throws away what was typed.
        vista->MostrarElemento(actual);
        return true;
    // Cancel, or any other answer, keeps the user on the element.
    default:
        return false;
    }
}

void VistaGestorBD::MostrarElemento(TipoObjeto tipo) {
    if (VistabdElementos* vista = VistaDeTipo(tipo)) vista->MostrarElemento(actual);
}

void VistaGestorBD::RefrescarEditor(TipoObjeto tipo) {
    if (VistabdElementos* vista = VistaDeTipo(tipo)) vista->ActualizarElemento(actual);
}

TipoObjeto VistaGestorBD::TipoDeNodo(TTreeNode* nodo) const {
    return TipoGuardado(nodo);
}

bool VistaGestorBD::SeleccionarPrimero(TTreeNode* nodoTipo) {
    // Uses ventana without checking it, so it must only be called while the window exists. It
    // returns true even when the first group is empty and a null selection is made.
    if (!nodoTipo) return false;
    TTreeNode* grupo = nodoTipo->getFirstChild();
    if (!grupo) return false;
    // Un grupo vacío no tiene elemento: se selecciona nulo, que oculta las páginas.
    ventana->tvBaseDatos->SetSelected(grupo->getFirstChild());
    return true;
}

TTreeNode* VistaGestorBD::BuscarElemento(TTreeNode* nodoTipo, const AnsiString& nombre) const {
    if (!nodoTipo) return nullptr;
    // Searches only two levels, groups and then their elements, and compares names with ==, unlike
    // BuscarGrupo's case-insensitive match.
    for (TTreeNode* grupo = nodoTipo->getFirstChild(); grupo; grupo = grupo->getNextSibling())
        for (TTreeNode* n = grupo->getFirstChild(); n; n = n->getNextSibling())
            if (n->GetText() == nombre) return n;
    return nullptr;
}

void VistaGestorBD::CambiarPestana() {
    if (!ventana) return;
    // Las páginas que eligió el usuario: contestar a la pregunta de DejarElemento vuelve a
    // mostrar el elemento que se deja, y con él su página.
    TTabSheet* const elegidas[] = {ventana->pcBaseDatos->GetActivePage(),
                                   ventana->pcOpacos->GetActivePage(),
                                   ventana->pcSemitransparentes->GetActivePage()};
    // Quedarse en el elemento es quedarse también en su página.
    if (!DejarElemento()) {
        // actual is not null here, because DejarElemento returns false only when there is a
        // current element.
        ventana->MostrarPagina(actual->ObtenerTipo());
        return;
    }
    ventana->pcBaseDatos->SetActivePage(elegidas[0]);
    ventana->pcOpacos->SetActivePage(elegidas[1]);
    ventana->pcSemitransparentes->SetActivePage(elegidas[2]);
    TTabSheet* categoria = ventana->pcBaseDatos->GetActivePage();
    TTreeNode* nodoTipo = nullptr;
    if (categoria == ventana->tsSemitransparentes) {
        TTabSheet* pagina = ventana->pcSemitransparentes->GetActivePage();
        // El vidrio o el marco elegido en la página del hueco, si lo hay.
        AnsiString elegido;
        if (pagina == ventana->tsVidrios) {
            nodoTipo = vistaAcristalamientos ? vistaAcristalamientos->NodoTipo() : nullptr;
            if (vistaHuecos) elegido = vistaHuecos->VidrioElegido();
        } else if (pagina == ventana->tsMarcos) {
            nodoTipo = vistaMarcos ? vistaMarcos->NodoTipo() : nullptr;
            if (vistaHuecos) elegido = vistaHuecos->MarcoElegido();
        }
        // On the glass or frame page, the item chosen in the hole view is selected, if the type
        // has groups. If BuscarElemento finds nothing, null is selected and the pages stay hidden.
        if (nodoTipo && !elegido.IsEmpty() && nodoTipo->getFirstChild()) {
            ventana->tvBaseDatos->SetSelected(BuscarElemento(nodoTipo, elegido));
            return;
        }
        // The holes page has no chosen item, so it always falls through to selecting the first
        // hole.
        if (pagina == ventana->tsHuecos) nodoTipo = vistaHuecos ? vistaHuecos->NodoTipo() : nullptr;
    } else if (categoria == ventana->tsOpacos) {
        TTabSheet* pagina = ventana->pcOpacos->GetActivePage();
        if (pagina == ventana->tsMateriales)
            nodoTipo = vistaMateriales ? vistaMateriales->NodoTipo() : nullptr;
        else if (pagina == ventana->tsCerramientos)
            nodoTipo = vistaCerramientos ? vistaCerramientos->NodoTipo() : nullptr;
    } else if (categoria == ventana->tsPuentes) {
        nodoTipo = vistaPuentes ? vistaPuentes->NodoTipo() : nullptr;
    }
    // With no first element (no type node or no groups), the current selection is processed again,
    // so the pages match it. Example: switching to Materiales with no groups keeps the old node
    // selected and refreshes its page.
    if (!SeleccionarPrimero(nodoTipo)) SeleccionarNodo(ventana->tvBaseDatos->GetSelected());
}

void VistaGestorBD::AnadirNodo(TipoObjeto tipo, const AnsiString& grupo, const AnsiString& nombre,
                               TTreeNode* nodoTipo) {
    if (!ventana || !nodoTipo) return;
    VistabdElementos* vista = VistaDeTipo(tipo);
    if (!vista) return;
    TTreeNodes* nodos = ventana->tvBaseDatos->GetItems();
    // Los grupos se buscan bajo el nodo de su propio tipo, también los de los puentes, sin
    // distinguir mayúsculas: como se juntan al llenar el árbol.
    TTreeNode* nodoGrupo = BuscarGrupo(nodoTipo, grupo);
    // El grupo nuevo está plegado: su carpeta, cerrada.
    if (!nodoGrupo) nodoGrupo = AnadirNodoTipo(nodos, nodoTipo, grupo, tipo, ICONO_CARPETA);
    // The element node takes the icon its view gives to elements, so it differs from the folder
    // icon of groups.
    AnadirNodoTipo(nodos, nodoGrupo, nombre, tipo, vista->IconoElemento());
}

void VistaGestorBD::OcultarPuentes() {
    // The flag is set before the window check, so a later Mostrar leaves out the bridge branch in
    // every case.
    puentesVisibles = false;
    if (!ventana) return;
    ventana->tsPuentes->SetTabVisible(false);
    // Set difference: the three icons are removed and any other border icons are kept.
    ventana->SetBorderIcons(ventana->GetBorderIcons() -
                            TBorderIcons{biSystemMenu, biMinimize, biMaximize});
}

bool VistaGestorBD::EsEstandar() const {
    return gestor->EsEstandar();
}

bool VistaGestorBD::FactoresSolaresCompletos() const {
    return gestor->ComprobarFactorSolar();
}

void VistaGestorBD::ObtenerPropiedad(const AnsiString& clave, AnsiString& texto) const {
    if (clave == "Fichero") texto = ruta;
}

void VistaGestorBD::EstablecerPropiedad(const AnsiString& clave, TipoObjeto valor) {
    // tipoLibreria keeps TIPO_NINGUNO_GESTOR until a "Tipo" is set. Any other key is ignored.
    if (clave == "Tipo") tipoLibreria = valor;
}

bool VistaGestorBD::Cerrar() {
    // After a successful close, further calls return true without asking again.
    if (cerrada) return true;
    // Lo que se pregunte es de esta base: su ventana se pone delante antes, para que se vea
    // de cuál se trata (al salir se cierran todas, y la de arriba puede ser otra).
    if (ventana) ventana->BringToFront();
    // Lo tecleado y aún sin aceptar no se pierde al cerrar sin preguntar.
    if (!DejarElemento()) return false;
    bool resultado = true;
    // Standard bases are never offered a save. For the rest, only the "Cambios" flag decides
    // whether to ask.
    if (!gestor->EsEstandar() && HayCambios()) {
        int respuesta = error->Preguntar("¿Desea guardar los cambios?", "Información",
                                         MB_YESNOCANCEL | MB_ICONINFORMATION);
        if (respuesta == IDYES) {
            // Saving is refused while any glazing lacks its solar factor; the result is false and
            // the window stays open.
            if (FactoresSolaresCompletos()) {
                resultado = Guardar(ruta);
            } else {
                ShowMessage("Existen acristalamientos sin el factor solar definido\nPor favor "
                            "completelos para continuar");
                resultado = false;
            }
        } else if (respuesta != IDNO) {
            resultado = false;
        }
    }
    if (resultado) {
        // La ventana se libera sola al acabar su cierre.
        ventana = nullptr;
        // The views and the tree nodes are dropped together with the window pointer.
        // dialogoLibreria is left for the destructor.
        BorrarVistas();
        actual = nullptr;
        nodoRaiz = nodoOpacos = nodoSemitransparentes = nodoPuentes = nullptr;
        cerrada = true;
    }
    return resultado;
}

void VistaGestorBD::PrepararMenuContextual(TTreeNode* nodo) {
    if (!ventana) return;
    TforGestorBD* v = ventana;
    // Every item is hidden first, so only those chosen below for the node's level and type end up
    // visible.
    for (TMenuItem* item : {v->pmnuMateriales,
                            v->pmnuCerramientos,
                            v->pmnuPuentes,
                            v->pmnuCGMat,
                            v->pmnuCGCer,
                            v->pmnuCambiarGMaterial,
                            v->pmnuCambiarGCerramiento,
                            v->pmnuCambiarGVidrio,
                            v->pmnuCambiarGMarco,
                            v->pmnuCambiarGHueco,
                            v->pmnuCGPue,
                            v->pmnuVidrios,
                            v->pmnuMarcos,
                            v->pmnuHuecos,
                            v->pmnuCGVid,
                            v->pmnuCGHue,
                            v->pmnuCGMar,
                            v->pmnuEliminar,
                            v->pmCargarLibreria,
                            v->pmnuGuardarLibreria})
        item->SetVisible(false);
    if (!nodo) return;
    TipoObjeto tipo = TipoDeNodo(nodo);
    // The translated "Hueco" goes into the hole item captions, and so follows the language of the
    // program.
    AnsiString hueco = idioma->Traducir("Hueco");
    switch (nodo->GetLevel()) {
    case 1:
        // At level 1 only the bridge node gets items; the two categories get none.
        if (tipo == TIPO_PUENTE_TERMICO) {
            v->pmCargarLibreria->SetVisible(true);
            v->pmnuGuardarLibreria->SetVisible(true);
            v->pmnuCGPue->SetVisible(true);
        }
        break;
    case 2:
        // At level 2 a bridge node is a group, not a type node, so it gets create and delete
        // instead of the library items.
        if (tipo == TIPO_PUENTE_TERMICO) {
            v->pmnuPuentes->SetVisible(true);
            v->pmnuEliminar->SetVisible(true);
            break;
        }
        // A level-2 node without a type gets no items.
        if (tipo == TIPO_NINGUNO) break;
        v->pmCargarLibreria->SetVisible(true);
        v->pmnuGuardarLibreria->SetVisible(true);
        switch (tipo) {
        case TIPO_MATERIAL:
            v->pmnuCGMat->SetVisible(true);
            break;
        case TIPO_CERRAMIENTO:
            v->pmnuCGCer->SetVisible(true);
            break;
        case TIPO_ACRISTALAMIENTO:
            v->pmnuCGVid->SetVisible(true);
            break;
        case TIPO_MARCO:
            v->pmnuCGMar->SetVisible(true);
            break;
        case TIPO_HUECO:
            v->pmnuCGHue->SetCaption("Crear grupo " + hueco);
            v->pmnuCGHue->SetVisible(true);
            break;
        default:
            break;
        }
        break;
    case 3:
        // Level 3 holds groups, and bridge elements as well; delete is offered for both. The inner
        // switch has no bridge case.
        v->pmnuEliminar->SetVisible(true);
        switch (tipo) {
        case TIPO_ACRISTALAMIENTO:
            v->pmnuVidrios->SetVisible(true);
            v->pmnuCambiarGVidrio->SetVisible(true);
            break;
        case TIPO_MARCO:
            v->pmnuMarcos->SetVisible(true);
            v->pmnuCambiarGMarco->SetVisible(true);
            break;
        case TIPO_CERRAMIENTO:
            v->pmnuCerramientos->SetVisible(true);
            v->pmnuCambiarGCerramiento->SetVisible(true);
            break;
        case TIPO_MATERIAL:
            v->pmnuMateriales->SetVisible(true);
            v->pmnuCambiarGMaterial->SetVisible(true);
            break;
        case TIPO_HUECO:
            v->pmnuHuecos->SetCaption("Crear " + hueco);
            v->pmnuCambiarGHueco->SetCaption("Cambiar grupo " + hueco);
            v->pmnuHuecos->SetVisible(true);
            v->pmnuCambiarGHueco->SetVisible(true);
            break;
        default:
            break;
        }
        break;
    case 4:
        // Element nodes, which exist only for non-bridge types, offer only deletion.
        v->pmnuEliminar->SetVisible(true);
        break;
    default:
        break;
    }
}
