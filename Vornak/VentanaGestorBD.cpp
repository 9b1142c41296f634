/*
 * Builds in code an MDI child window for browsing and editing a materials and enclosures database.
 * It has a sorted tree on the left, a splitter, and nested page controls with one scrolling page
 * per element type, each page with its own "Aceptar" button, plus a context menu and library file
 * dialogs. Every user action is forwarded to the VistaGestorBD in controlador. Each handler checks
 * that pointer first, because it is null with the second constructor and is cleared once a close
 * is allowed. Construir must run before anything touches the widgets, and ConstruirPaginas runs
 * inside it only after the scroll boxes and Aceptar buttons exist.
 */
#include "Vornak/VentanaGestorBD.h"

#include "Vornak/IconosArbol.h"
#include "Vornak/UtilArbol.h"
#include "Vornak/VistaGestorBD.h"

#include "comunes/Directorios.h"
#include "plataforma/gui/forms/dialogs.h"
#include "plataforma/gui/forms/menus.h"
#include "plataforma/gui/images/image_list.h"
#include "plataforma/gui/widgets/button.h"
#include "plataforma/gui/widgets/page_control.h"
#include "plataforma/gui/widgets/panels.h"
#include "plataforma/gui/widgets/scroll_box.h"
#include "plataforma/gui/widgets/tree_view.h"
#include "plataforma/xml/xml_document.h"

#include <functional>

namespace {
// Indices in the image list shared by the tree. The expand and collapse handlers swap only between
// these two, so nodes with any other icon keep it.
constexpr int ICONO_CARPETA_ABIERTA = 7;
constexpr int ICONO_CARPETA = 8;
// Filter text in "description|pattern" form, shared by the load and save dialogs so both list the
// same files.
constexpr const char* FILTRO_LIBRERIA = "Ficheros Vornak ( *.bdc)|*.BDC";
} // namespace

TforGestorBD::TforGestorBD(TComponent* Owner, VistaGestorBD* controlador)
    : TForm(Owner), controlador(controlador) {
    Construir();
}

// Without a controller the thermal bridges tab is hidden, every handler returns at once, and
// closing simply frees the window.
TforGestorBD::TforGestorBD(TComponent* Owner) : TForm(Owner), controlador(nullptr) {
    Construir();
    tsPuentes->SetTabVisible(false);
}

TforGestorBD::~TforGestorBD() {
    // Una ventana que se destruye sin cerrarse (al acabar el programa) se lo dice al
    // controlador, que deja de usarla.
    if (controlador) controlador->VentanaDestruida();
}

// The order matters here: the image list must exist before the menu and tree take it, and
// pmBaseDatos must exist before Item, which appends to it.
void TforGestorBD::Construir() {
    BeginLoading();
    SetFormStyle(fsMDIChild);
    SetPosition(poDefault);
    SetCaption("Base de datos - ");
    GetFont()->SetName("MS Sans Serif");
    GetFont()->SetHeight(-11);
    SetBounds(0, 0, 936, 620);
    SetWindowState(wsMaximized);

    imglIconos = new TImageList(this);
    imglIconos->SetName("imglIconos");
    CargarIconosArbol(imglIconos);

    pmBaseDatos = new TPopupMenu(this);
    pmBaseDatos->SetName("pmBaseDatos");
    pmBaseDatos->SetImages(imglIconos);
    // Item appends to the popup menu in call order, so the order of these lines is the order
    // shown; a "-" caption becomes a separator line.
    pmnuMateriales = Item("pmnuMateriales", "Crear Material");
    pmnuCerramientos = Item("pmnuCerramientos", "Crear Cerramiento");
    pmnuPuentes = Item("pmnuPuentes", "Crear Puente térmico");
    pmnuCGMat = Item("pmnuCGMat", "Crear grupo Material");
    pmnuCGCer = Item("pmnuCGCer", "Crear grupo Cerramiento");
    pmnuCambiarGMaterial = Item("pmnuCambiarGMaterial", "Cambiar grupo Material");
    pmnuCambiarGCerramiento = Item("pmnuCambiarGCerramiento", "Cambiar grupo Cerramiento");
    pmnuCambiarGVidrio = Item("pmnuCambiarGVidrio", "Cambiar grupo Vidrio");
    pmnuCambiarGMarco = Item("pmnuCambiarGMarco", "Cambiar grupo Marco");
    pmnuCambiarGHueco = Item("pmnuCambiarGHueco", "Cambiar grupo Hueco");
    pmnuCGPue = Item("pmnuCGPue", "Crear grupo Puente Termico");
    pmnuVidrios = Item("pmnuVidrios", "Crear Vidrio");
    pmnuMarcos = Item("pmnuMarcos", "Crear Marco");
    pmnuHuecos = Item("pmnuHuecos", "Crear Hueco");
    pmnuCGVid = Item("pmnuCGVid", "Crear grupo Vidrio");
    pmnuCGHue = Item("pmnuCGHue", "Crear grupo Hueco");
    pmnuCGMar = Item("pmnuCGMar", "Crear grupo Marco");
    N18 = Item("N18", "-");
    pmnuEliminar = Item("pmnuEliminar", "Eliminar");
    pmnuEliminar->SetImageIndex(18);
    pmnuEliminar->SetShortCut(VK_DELETE);
    N17 = Item("N17", "-");
    pmCargarLibreria = Item("pmCargarLibreria", "Cargar librería");
    pmnuGuardarLibreria = Item("pmnuGuardarLibreria", "Guardar libreria");
    // The item stays hidden, but its click handler is still wired below.
    pmnuGuardarLibreria->SetVisible(false);

    // Cada orden va al controlador, si la ventana aún lo tiene.
    auto con = [this](auto orden) {
        // con turns an action on the controller into an OnClick handler. The pointer is read at
        // click time, so a click after the window has let go of its controller does nothing.
        return [this, orden](TObject*) {
            if (controlador) orden(controlador);
        };
    };
    // Each helper binds one TipoObjeto into a menu item. Only five types get a "Cambiar grupo"
    // item; thermal bridges have none.
    auto crear = [&](TMenuItem* item, TipoObjeto tipo) {
        item->OnClick = con([tipo](VistaGestorBD* c) { c->CrearElemento(tipo); });
    };
    auto grupo = [&](TMenuItem* item, TipoObjeto tipo) {
        item->OnClick = con([tipo](VistaGestorBD* c) { c->CrearGrupo(tipo); });
    };
    auto cambiar = [&](TMenuItem* item, TipoObjeto tipo) {
        item->OnClick = con([tipo](VistaGestorBD* c) { c->CambiarGrupo(tipo); });
    };
    crear(pmnuMateriales, TIPO_MATERIAL);
    crear(pmnuCerramientos, TIPO_CERRAMIENTO);
    crear(pmnuPuentes, TIPO_PUENTE_TERMICO);
    crear(pmnuVidrios, TIPO_ACRISTALAMIENTO);
    crear(pmnuMarcos, TIPO_MARCO);
    crear(pmnuHuecos, TIPO_HUECO);
    grupo(pmnuCGMat, TIPO_MATERIAL);
    grupo(pmnuCGCer, TIPO_CERRAMIENTO);
    grupo(pmnuCGPue, TIPO_PUENTE_TERMICO);
    grupo(pmnuCGVid, TIPO_ACRISTALAMIENTO);
    grupo(pmnuCGHue, TIPO_HUECO);
    grupo(pmnuCGMar, TIPO_MARCO);
    cambiar(pmnuCambiarGMaterial, TIPO_MATERIAL);
    cambiar(pmnuCambiarGCerramiento, TIPO_CERRAMIENTO);
    cambiar(pmnuCambiarGVidrio, TIPO_ACRISTALAMIENTO);
    cambiar(pmnuCambiarGMarco, TIPO_MARCO);
    cambiar(pmnuCambiarGHueco, TIPO_HUECO);
    pmnuEliminar->OnClick = [this](TObject* s) { pmnuEliminarClick(s); };
    pmCargarLibreria->OnClick = [this](TObject* s) { pmCargarLibreriaClick(s); };
    pmnuGuardarLibreria->OnClick = [this](TObject* s) { pmnuGuardarLibreriaClick(s); };
    pmBaseDatos->OnPopup = [this](TObject* s) { pmBaseDatosPopup(s); };

    // Read-only, so node labels cannot be edited in place; stText keeps siblings sorted
    // alphabetically as nodes are added or renamed.
    tvBaseDatos = new TTreeView(this);
    tvBaseDatos->SetName("tvBaseDatos");
    tvBaseDatos->SetParent(this);
    tvBaseDatos->SetAlign(alLeft);
    tvBaseDatos->SetWidth(260);
    tvBaseDatos->SetImages(imglIconos);
    tvBaseDatos->SetPopupMenu(pmBaseDatos);
    tvBaseDatos->SetReadOnly(true);
    tvBaseDatos->SetRowSelect(true);
    tvBaseDatos->SetHideSelection(false);
    tvBaseDatos->SetSortType(stText);
    // OnChanging can veto the selection change through the bool reference before OnChange fires.
    tvBaseDatos->OnChanging = [this](TObject* s, TTreeNode* n, bool& permitir) {
        tvBaseDatosChanging(s, n, permitir);
    };
    tvBaseDatos->OnChange = [this](TObject* s, TTreeNode* n) { tvBaseDatosChange(s, n); };
    tvBaseDatos->OnCollapsed = [this](TObject* s, TTreeNode* n) { tvBaseDatosCollapsed(s, n); };
    tvBaseDatos->OnExpanded = [this](TObject* s, TTreeNode* n) { tvBaseDatosExpanded(s, n); };
    tvBaseDatos->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) {
        tvBaseDatosKeyDown(s, k, sh);
    };
    tvBaseDatos->OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) {
        tvBaseDatosKeyUp(s, k, sh);
    };

    Splitter1 = new TSplitter(this);
    Splitter1->SetName("Splitter1");
    Splitter1->SetParent(this);
    Splitter1->SetAlign(alLeft);
    // Placed at the tree's width of 260, so the alLeft splitter sits just right of the tree.
    Splitter1->SetLeft(260);

    pcBaseDatos = new TPageControl(this);
    pcBaseDatos->SetName("pcBaseDatos");
    pcBaseDatos->SetParent(this);
    pcBaseDatos->SetAlign(alClient);
    pcBaseDatos->SetVisible(false);
    // Top-level tabs: Opacos and Semitransparentes each host an inner page control, while Puentes
    // holds its editor directly.
    tsOpacos = Pagina(pcBaseDatos, "tsOpacos", "Opacos");
    tsSemitransparentes = Pagina(pcBaseDatos, "tsSemitransparentes", "Semitransparentes");
    tsPuentes = Pagina(pcBaseDatos, "tsPuentes", "Puentes térmicos");

    pcOpacos = new TPageControl(this);
    pcOpacos->SetName("pcOpacos");
    pcOpacos->SetParent(tsOpacos);
    pcOpacos->SetAlign(alClient);
    tsMateriales = Pagina(pcOpacos, "tsMateriales", "Materiales y productos");
    tsCerramientos = Pagina(pcOpacos, "tsCerramientos", "Cerramientos y particiones interiores");

    pcSemitransparentes = new TPageControl(this);
    pcSemitransparentes->SetName("pcSemitransparentes");
    pcSemitransparentes->SetParent(tsSemitransparentes);
    pcSemitransparentes->SetAlign(alClient);
    tsVidrios = Pagina(pcSemitransparentes, "tsVidrios", "Vidrios");
    tsMarcos = Pagina(pcSemitransparentes, "tsMarcos", "Marcos");
    tsHuecos = Pagina(pcSemitransparentes, "tsHuecos", "Huecos y lucernarios");
    // All three page controls share one handler, despite its name, so switching any tab, outer or
    // inner, calls CambiarPestana.
    for (TPageControl* pc : {pcBaseDatos, pcOpacos, pcSemitransparentes})
        pc->OnChange = [this](TObject* s) { pcSemitransparentesChange(s); };

    sbMateriales = Contenido(tsMateriales, "sbMateriales");
    sbCerramientos = Contenido(tsCerramientos, "sbCerramientos");
    sbVidrios = Contenido(tsVidrios, "sbVidrios");
    sbMarcos = Contenido(tsMarcos, "sbMarcos");
    sbHuecos = Contenido(tsHuecos, "sbHuecos");
    sbPuentes = Contenido(tsPuentes, "sbPuentes");
    // Each button is created inside its page's scroll box and tied to the element type that page
    // edits.
    btnAceptarMat = BotonAceptar(sbMateriales, "btnAceptarMat", TIPO_MATERIAL);
    btnAceptarCer = BotonAceptar(sbCerramientos, "btnAceptarCer", TIPO_CERRAMIENTO);
    btnAceptarAcr = BotonAceptar(sbVidrios, "btnAceptarAcr", TIPO_ACRISTALAMIENTO);
    btnAceptarMar = BotonAceptar(sbMarcos, "btnAceptarMar", TIPO_MARCO);
    btnAceptarHue = BotonAceptar(sbHuecos, "btnAceptarHue", TIPO_HUECO);
    btnAceptarPue = BotonAceptar(sbPuentes, "btnAceptarPue", TIPO_PUENTE_TERMICO);
    ConstruirPaginas();
    // "Aceptar" confirma lo que hay en su página: al tabular, viene después de sus campos.
    for (TButton* aceptar :
         {btnAceptarMat, btnAceptarCer, btnAceptarAcr, btnAceptarMar, btnAceptarHue, btnAceptarPue})
        aceptar->SetTabOrder(-1);

    abrirImagenes = new TOpenPictureDialog(this);
    abrirImagenes->SetName("abrirImagenes");
    abrirImagenes->SetDefaultExt("jpg");
    odCargarLibreria = new TOpenDialog(this);
    odCargarLibreria->SetName("odCargarLibreria");
    // La extensión que se añade es la que el filtro muestra: la librería que se guarda se
    // encuentra después al cargarla.
    odCargarLibreria->SetDefaultExt("bdc");
    odCargarLibreria->SetTitle("Abrir librería INP");
    odCargarLibreria->SetFilter(FILTRO_LIBRERIA);
    sdGuardarLibreria = new TSaveDialog(this);
    sdGuardarLibreria->SetName("sdGuardarLibreria");
    sdGuardarLibreria->SetDefaultExt("bdc");
    sdGuardarLibreria->SetTitle("Guardar a librería");
    sdGuardarLibreria->SetFilter(FILTRO_LIBRERIA);
    // Owned by the unique_ptr and released together with the window.
    _xml = std::make_unique<TXMLDocument>();

    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    EndLoading();
}

// Tabs appear in the order Pagina is called for the same control.
TTabSheet* TforGestorBD::Pagina(TPageControl* control, const char* nombre, const char* rotulo) {
    auto* pagina = new TTabSheet(this);
    pagina->SetName(nombre);
    pagina->SetPageControl(control);
    pagina->SetCaption(rotulo);
    return pagina;
}

// Los controles de un editor quedan donde se pusieron; en una ventana pequeña, la página los
// desplaza.
TScrollBox* TforGestorBD::Contenido(TTabSheet* pagina, const char* nombre) {
    auto* contenido = new TScrollBox(this);
    contenido->SetName(nombre);
    contenido->SetParent(pagina);
    contenido->SetAlign(alClient);
    return contenido;
}

// One button per page; the captured tipo tells the controller which editor to accept. The fixed
// position (16, 520) scrolls with the box.
TButton* TforGestorBD::BotonAceptar(TScrollBox* contenido, const char* nombre, TipoObjeto tipo) {
    auto* boton = new TButton(this);
    boton->SetName(nombre);
    boton->SetParent(contenido);
    boton->SetCaption("Aceptar");
    boton->SetBounds(16, 520, 75, 25);
    boton->OnClick = [this, boton, tipo](TObject*) {
        if (!controlador) return;
        // El teclado queda en el botón pulsado, como lo deja un clic (el campo que se deja
        // acaba antes de aceptar): después, F10 y las letras del menú funcionan sin pasar
        // antes por el tabulador.
        if (!boton->Focused() && boton->CanFocus()) boton->SetFocus();
        controlador->AceptarElemento(tipo);
    };
    return boton;
}

// Creates an item owned by the form and appends it at the end of pmBaseDatos.
TMenuItem* TforGestorBD::Item(const char* nombre, const char* rotulo) {
    auto* item = new TMenuItem(this);
    item->SetName(nombre);
    item->SetCaption(rotulo);
    pmBaseDatos->GetItems()->Add(item);
    return item;
}

// Any type not listed yields null, which makes MostrarPagina do nothing.
TTabSheet* TforGestorBD::PaginaDeTipo(TipoObjeto tipo) const {
    switch (tipo) {
    case TIPO_MATERIAL:
        return tsMateriales;
    case TIPO_CERRAMIENTO:
        return tsCerramientos;
    case TIPO_ACRISTALAMIENTO:
        return tsVidrios;
    case TIPO_MARCO:
        return tsMarcos;
    case TIPO_HUECO:
        return tsHuecos;
    case TIPO_PUENTE_TERMICO:
        return tsPuentes;
    default:
        return nullptr;
    }
}

// The outer tab must be activated first, or the inner page would be selected inside a hidden
// control. The bridges page has no inner control.
void TforGestorBD::MostrarPagina(TipoObjeto tipo) {
    TTabSheet* pagina = PaginaDeTipo(tipo);
    if (!pagina) return;
    if (pagina == tsPuentes) {
        pcBaseDatos->SetActivePage(tsPuentes);
    } else {
        TPageControl* interior = pagina->GetPageControl();
        // Every page except bridges belongs to either pcOpacos or pcSemitransparentes, so the
        // outer tab is chosen from the inner control.
        pcBaseDatos->SetActivePage(interior == pcOpacos ? tsOpacos : tsSemitransparentes);
        interior->SetActivePage(pagina);
    }
    pagina->SetEnabled(true);
}

void TforGestorBD::tvBaseDatosChanging(TObject*, TTreeNode* Node, bool& AllowChange) {
    // Vaciar el árbol no deja el elemento: solo lo hace elegir otro nodo.
    if (controlador && Node) AllowChange = controlador->DejarElemento();
}

void TforGestorBD::tvBaseDatosChange(TObject*, TTreeNode* Node) {
    if (controlador) controlador->SeleccionarNodo(Node);
}

void TforGestorBD::tvBaseDatosCollapsed(TObject*, TTreeNode* Node) {
    if (Node && Node->GetImageIndex() == ICONO_CARPETA_ABIERTA) PonerIcono(Node, ICONO_CARPETA);
}

void TforGestorBD::tvBaseDatosExpanded(TObject*, TTreeNode* Node) {
    if (Node && Node->GetImageIndex() == ICONO_CARPETA) PonerIcono(Node, ICONO_CARPETA_ABIERTA);
}

void TforGestorBD::tvBaseDatosKeyDown(TObject*, WORD& Key, TShiftState) {
    // Solo llega si el atajo Supr del menú contextual no tomó la tecla.
    if (Key == VK_DELETE) suprEnArbol = true;
}

// Delete acts only if its key-down also reached the tree. The flag is reset on every release, so a
// press taken by the menu shortcut, which already called Eliminar through the menu item, does not
// call it a second time on key-up.
void TforGestorBD::tvBaseDatosKeyUp(TObject*, WORD& Key, TShiftState) {
    if (Key != VK_DELETE) return;
    bool mia = suprEnArbol;
    suprEnArbol = false;
    if (mia && controlador) controlador->Eliminar();
}

// The menu is prepared for the node selected when it opens, then Actualizar refreshes the
// controls.
void TforGestorBD::pmBaseDatosPopup(TObject*) {
    if (!controlador) return;
    controlador->PrepararMenuContextual(tvBaseDatos->GetSelected());
    controlador->Actualizar();
}

void TforGestorBD::pmnuEliminarClick(TObject*) {
    if (controlador) controlador->Eliminar();
}

void TforGestorBD::pmCargarLibreriaClick(TObject*) {
    if (!controlador) return;
    // The dialog starts in the installation's library folder; a cancel or an empty file name ends
    // here without touching the controller.
    odCargarLibreria->SetInitialDir(Directorios::Instancia()->RutaLibreria(""));
    if (!odCargarLibreria->Execute() || odCargarLibreria->GetFileName().IsEmpty()) return;
    // Lo que no se puede leer como librería ya se ha dicho: no hay nada que elegir.
    if (controlador->CargarLibreria(odCargarLibreria->GetFileName()))
        controlador->ImportarElementos();
}

void TforGestorBD::pmnuGuardarLibreriaClick(TObject*) {
    if (controlador) controlador->GuardarLibreria();
}

void TforGestorBD::pcSemitransparentesChange(TObject*) {
    if (controlador) controlador->CambiarPestana();
}

// If Cerrar returns false, caNone keeps the window open. If it returns true, the pointer is
// cleared before the callback, so the later destructor does not call VentanaDestruida, and caFree
// frees the form.
void TforGestorBD::FormClose(TObject*, TCloseAction& Action) {
    if (!controlador) {
        Action = caFree;
        return;
    }
    // Local copy, because controlador is set to null before AlCerrar runs.
    VistaGestorBD* c = controlador;
    if (c->Cerrar()) {
        controlador = nullptr;
        Action = caFree;
        // Quien atiende el cierre puede borrar el controlador: se llama a una copia.
        if (std::function<void(VistaGestorBD*)> alCerrar = c->AlCerrar) alCerrar(c);
    } else {
        Action = caNone;
    }
}
