/*
 * Builds the designer's main window around a DesignDocument made from a copy of the report's
 * layout. A DesignCanvas sits in a scroll area in the centre, a PropertyPanel sits in a right-hand
 * dock, and toolbars hold actions that call the document's edit, alignment and undo methods. The
 * document's changed signal drives the body list, the window title and whether undo and redo are
 * enabled. The report takes the edited layout only when saveAs succeeds, and preview lends that
 * layout to the report just long enough to lay it out. runDesigner blocks in a local event loop
 * until the window is destroyed on close.
 */
#include "report/ui/DesignerWindow.h"

#include "report/core/ReportError.h"
#include "report/core/TemplateFile.h"
#include "report/ui/Captions.h"
#include "report/ui/DesignCanvas.h"
#include "report/ui/PreviewWindow.h"
#include "report/ui/PropertyPanel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

namespace qarvel::report::ui {

DesignerWindow::DesignerWindow(Report& report, QWidget* parent)
    : QMainWindow(parent), m_report(report) {
    // The document constructor takes the layout by value, so edits work on a copy and the report
    // is untouched until a save.
    m_document = new DesignDocument(report.layout(), this);
    m_canvas = new DesignCanvas(*m_document, this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_canvas);
    scroll->setBackgroundRole(QPalette::Mid);
    setCentralWidget(scroll);

    // Field lookups go through fieldsOf, so an empty pipeline name falls back to the current
    // body's pipeline. The pipeline names are the report's keys as they are now.
    m_properties = new PropertyPanel(
        *m_document, [this](const QString& pipeline) { return fieldsOf(pipeline); },
        report.pipelines().keys(), this);
    auto* dock = new QDockWidget(QStringLiteral("Propriedades"), this);
    dock->setObjectName(QStringLiteral("propertiesDock"));
    auto* propertyScroll = new QScrollArea(dock);
    propertyScroll->setWidgetResizable(true);
    propertyScroll->setWidget(m_properties);
    dock->setWidget(propertyScroll);
    dock->setMinimumWidth(300);
    addDockWidget(Qt::RightDockWidgetArea, dock);

    m_position = new QLabel(this);
    statusBar()->addWidget(m_position);
    // The canvas reports millimetres, shown with one decimal: 12.345 becomes "12.3 mm".
    connect(m_canvas, &DesignCanvas::pointerMoved, this, [this](const QString&, QPointF mm) {
        m_position->setText(
            QStringLiteral("%1 mm, %2 mm").arg(mm.x(), 0, 'f', 1).arg(mm.y(), 0, 'f', 1));
    });
    // Rebuilding the body list on every change keeps its captions and current index in step with
    // the document, and the title picks up the modified marker.
    connect(m_document, &DesignDocument::changed, this, [this] {
        refreshBodies();
        updateTitle();
    });
    // buildActions must run before refreshBodies because it creates m_bodies, which refreshBodies
    // dereferences.
    buildActions();
    refreshBodies();
    updateTitle();
    resize(1200, 800);
}

void DesignerWindow::buildActions() {
    auto* file = addToolBar(QStringLiteral("Arquivo"));
    file->setObjectName(QStringLiteral("fileBar"));
    // save's result is dropped here, because save already shows its own errors.
    QAction* saveAction = file->addAction(QStringLiteral("Salvar"), this, [this] { save(); });
    saveAction->setShortcut(QKeySequence::Save);
    file->addAction(QStringLiteral("Salvar como..."), this, [this] {
        // The dialog opens at the current template file path.
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar layout"),
                                                          m_report.templateFile(),
                                                          QStringLiteral("Layouts (*.RTM *.rtm)"));
        if (path.isEmpty())
            return;
        try {
            // If saveAs throws, the message is shown and the report keeps its previous layout and
            // template file, since saveAs changes the report only after writing.
            saveAs(path);
        } catch (const ReportError& e) {
            showError(e.text());
        }
    });
    file->addAction(QStringLiteral("Visualizar"), this, [this] {
        try {
            // Each press lays the layout out again in a new preview window and deletes the
            // previous one.
            preview()->show();
        } catch (const ReportError& e) {
            showError(e.text());
        }
    });
    file->addAction(QStringLiteral("Fechar"), this, &QWidget::close);

    auto* edit = addToolBar(QStringLiteral("Editar"));
    edit->setObjectName(QStringLiteral("editBar"));
    // Undo and redo call the document directly, and their bool results are ignored.
    QAction* undo = edit->addAction(QStringLiteral("Desfazer"), m_document, &DesignDocument::undo);
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = edit->addAction(QStringLiteral("Refazer"), m_document, &DesignDocument::redo);
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(QStringLiteral("Excluir"), m_document, &DesignDocument::deleteSelection);
    edit->addSeparator();
    // Each caption sits beside its alignment, so the loop below makes one action per row.
    const struct {
        const char* caption;
        Alignment alignment;
    } alignments[] = {{"Alinhar à esquerda", Alignment::Left},
                      {"Alinhar à direita", Alignment::Right},
                      {"Alinhar pelo topo", Alignment::Top},
                      {"Alinhar pela base", Alignment::Bottom},
                      {"Centralizar na horizontal", Alignment::HorizontalCenter},
                      {"Centralizar na vertical", Alignment::VerticalCenter}};
    for (const auto& a : alignments) {
        // The lambda captures this copy by value, so each action keeps its own alignment after the
        // loop ends.
        const Alignment alignment = a.alignment;
        edit->addAction(QString::fromUtf8(a.caption), this,
                        [this, alignment] { m_document->alignSelection(alignment); });
    }
    edit->addAction(QStringLiteral("Trazer para frente"), m_document,
                    &DesignDocument::bringForward);
    edit->addAction(QStringLiteral("Enviar para trás"), m_document, &DesignDocument::sendBackward);
    // Undo and redo are enabled only when the document has a step to take back or replay. This
    // runs on every change and once now for the initial state.
    auto updateEdit = [this, undo, redo] {
        undo->setEnabled(m_document->canUndo());
        redo->setEnabled(m_document->canRedo());
    };
    connect(m_document, &DesignDocument::changed, this, updateEdit);
    updateEdit();

    addToolBarBreak();
    auto* insert = addToolBar(QStringLiteral("Inserir"));
    insert->setObjectName(QStringLiteral("insertBar"));
    // There is one action per kind, and each calls addItem, which picks the band through
    // targetBand.
    for (ItemKind kind : {ItemKind::Label, ItemKind::DataText, ItemKind::Variable, ItemKind::Memo,
                          ItemKind::DataMemo, ItemKind::SystemVariable, ItemKind::Line,
                          ItemKind::Shape, ItemKind::Image, ItemKind::Region}) {
        insert->addAction(itemKindCaption(kind), this, [this, kind] { addItem(kind); });
    }

    auto* view = addToolBar(QStringLiteral("Exibir"));
    view->setObjectName(QStringLiteral("viewBar"));
    m_bodies = new QComboBox(this);
    m_bodies->setObjectName(QStringLiteral("bodies"));
    // Entries are filled from bodyNames in order, so the combo index equals the body index.
    // activated fires only on a user choice, not on refreshBodies' setCurrentIndex.
    connect(m_bodies, qOverload<int>(&QComboBox::activated), m_document,
            &DesignDocument::setBodyIndex);
    view->addWidget(m_bodies);
    auto* zoom = new QComboBox(this);
    for (int percent : {75, 100, 150, 200, 300})
        zoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // The combo starts on 150%, but the canvas is told a zoom only when the user activates an
    // entry.
    zoom->setCurrentIndex(2);
    connect(zoom, qOverload<int>(&QComboBox::activated), this,
            [this, zoom](int index) { m_canvas->setZoom(zoom->itemData(index).toDouble()); });
    view->addWidget(zoom);
    auto* grid = new QDoubleSpinBox(this);
    grid->setPrefix(QStringLiteral("Grade "));
    grid->setSuffix(QStringLiteral(" mm"));
    grid->setRange(0.5, 10);
    grid->setSingleStep(0.5);
    // Set before the connect below, so this initial value does not call back into the document. A
    // step outside 0.5–10 is shown clamped while the document keeps its own value.
    grid->setValue(m_document->gridStep());
    connect(grid, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this](double step) { m_document->setGridStep(step); });
    view->addWidget(grid);
    auto* snap = new QCheckBox(QStringLiteral("Ajustar à grade"), this);
    snap->setChecked(m_document->snap());
    connect(snap, &QCheckBox::toggled, this, [this](bool on) { m_document->setSnap(on); });
    view->addWidget(snap);
}

void DesignerWindow::refreshBodies() {
    // Blocking signals hides the transient index changes that clear and refill would otherwise
    // report.
    const QSignalBlocker block(m_bodies);
    const QStringList names = m_document->bodyNames();
    m_bodies->clear();
    m_bodies->addItems(names);
    m_bodies->setCurrentIndex(m_document->bodyIndex());
}

void DesignerWindow::updateTitle() {
    // A report without a template file is shown as the internal layout. " *" marks unsaved edits.
    const QString file = m_report.templateFile().isEmpty() ? QStringLiteral("layout interno")
                                                           : m_report.templateFile();
    setWindowTitle(QStringLiteral("Desenho do relatório - %1%2")
                       .arg(file, m_document->isModified() ? QStringLiteral(" *") : QString()));
}

// The order of choice is: the selected band, then the band of the anchor item, then the body's
// detail band, then its first band. The result is empty when the body has no bands.
QString DesignerWindow::targetBand() const {
    if (!m_document->selectedBand().isEmpty())
        return m_document->selectedBand();
    if (!m_document->selection().isEmpty()) {
        if (const Band* band = m_document->bandOf(m_document->selection().front()))
            return band->name;
    }
    const ReportBody& body = m_document->body();
    if (const Band* detail = body.band(BandKind::Detail))
        return detail->name;
    return body.bands.empty() ? QString() : body.bands.front().name;
}

QString DesignerWindow::addItem(ItemKind kind) {
    // New items start at the band's top-left corner, (0, 0) mm.
    return m_document->addItem(kind, targetBand(), QPointF(0, 0));
}

QStringList DesignerWindow::fieldsOf(const QString& pipeline) const {
    // An empty name means the body's own pipeline, and an unknown pipeline yields no fields.
    const QString name = pipeline.isEmpty() ? m_document->body().pipeline : pipeline;
    const DataSource* source = m_report.pipeline(name);
    return source ? source->fieldNames() : QStringList();
}

bool DesignerWindow::save() {
    // Without a template file the user is asked for one; cancelling returns false with nothing
    // written.
    QString path = m_report.templateFile();
    if (path.isEmpty()) {
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar layout"), QString(),
                                            QStringLiteral("Layouts (*.RTM *.rtm)"));
        if (path.isEmpty())
            return false;
    }
    try {
        saveAs(path);
        return true;
    } catch (const ReportError& e) {
        showError(e.text());
        return false;
    }
}

void DesignerWindow::saveAs(const QString& path) {
    // The file is written first. Only if TemplateFile::save returns does the report take the
    // layout and path, so a throw leaves the report and the modified flag as they were.
    TemplateFile::save(m_document->layout(), path);
    m_report.setLayout(m_document->layout());
    m_report.setTemplateFile(path);
    m_report.setSaveAsTemplate(true);
    // setSaved emits no signal, so the title has to be refreshed here to drop the " *".
    m_document->setSaved();
    updateTitle();
}

PreviewWindow* DesignerWindow::preview() {
    // Lay out the edited layout with the report's pipelines and behaviour, then put the
    // report's own layout back.
    ReportLayout own = m_report.layout();
    m_report.setLayout(m_document->layout());
    // The guard's destructor puts the report's own layout back whether layOut returns or throws,
    // so the edited layout never stays in the report.
    struct Restore {
        Report& report;
        ReportLayout& layout;
        ~Restore() { report.setLayout(std::move(layout)); }
    } restore{m_report, own};
    PageSet pages = m_report.layOut();
    // Any earlier preview is deleted before it is replaced. On first use m_preview is null and the
    // delete does nothing.
    delete m_preview;
    m_preview = new PreviewWindow(m_report, std::move(pages), this);
    return m_preview;
}

void DesignerWindow::closeEvent(QCloseEvent* event) {
    // An unmodified document closes without asking.
    if (!m_document->isModified()) {
        event->accept();
        return;
    }
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Atenção"), QStringLiteral("O layout foi alterado. Deseja salvar?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Cancel keeps the window open, and so does Yes when save fails or its file dialog is
    // dismissed. No closes and drops the edits.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !save()))
        event->ignore();
    else
        event->accept();
}

void DesignerWindow::showError(const QString& text) {
    QMessageBox::warning(this, QStringLiteral("Atenção"), text);
}

void runDesigner(Report& report, QWidget* parent) {
    // WA_DeleteOnClose makes closing destroy the window, and its destroyed signal ends the loop
    // below.
    auto* window = new DesignerWindow(report, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Application modality blocks input to other windows while the designer is open.
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->showMaximized();
    // The caller blocks here, so runDesigner returns only after the designer has been closed and
    // destroyed.
    loop.exec();
}

} // namespace qarvel::report::ui
