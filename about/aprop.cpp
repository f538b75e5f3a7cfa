#include "aprop.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCursor>

#include "aprop_logique.h"
#include "connexion.h"
#include "polices.h"
#include "texte1252.h"
#include "ui_aprop.h"

namespace ulbo {

namespace {

constexpr QSize TailleClient(323, 184);
const QColor clRed(255, 0, 0);
const QColor clLime(0, 255, 0);
// The line height of the window's serif face, in em.
constexpr double HauteurLigneEnEm = 1.18;

// The scroller's font, "Arial" 10 points at the resolution of the surface it
// draws on, rounded to whole pixels as the system does.
QFont PoliceHistorique(const QPaintDevice& surface) {
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(qRound(10.0 * surface.logicalDpiY() / 72.0));
    return police;
}

// The contact link's right edge (its left plus its width): the address is
// right-justified on it, whatever its width.
constexpr int BordDroitAdresse = 279;

// A label that takes the width of its text, its left edge kept.
void AjusteALaLargeurDuTexte(QLabel& etiquette) {
    const QRect avant = etiquette.geometry();
    const int largeur = etiquette.fontMetrics().horizontalAdvance(etiquette.text());
    etiquette.setGeometry(avant.left(), avant.top(), largeur, avant.height());
}

}  // namespace

TApropos::TApropos(const Services& services, QWidget* parent)
    : Fiche(services, parent), ui(std::make_unique<Ui::TApropos>()) {
    ui->setupUi(this);
    AppliqueTaillesPolices(this);

    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TailleClient);
    // The main window's closing ends the program; this one never keeps it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(Decode1252(TitreApropos()));

    QPalette fond = palette();
    fond.setColor(QPalette::Window, clRed);
    setPalette(fond);
    setAutoFillBackground(true);

    ui->nom->setText(Decode1252(NomAuteur));
    ui->Label1->setText(Decode1252(PrenomAuteur));
    ui->Version->setText(Decode1252(TexteVersion()));
    AjusteALaLargeurDuTexte(*ui->nom);
    AjusteALaLargeurDuTexte(*ui->Label1);
    AjusteALaLargeurDuTexte(*ui->Label2);
    AfficheAdresse(Decode1252(AdresseContact));

    QPalette memo = ui->Memo1->palette();
    for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        memo.setColor(groupe, QPalette::Base, clRed);
        memo.setColor(groupe, QPalette::Text, clLime);
    }
    ui->Memo1->setPalette(memo);
    // Centred lines, spaced as the layout's face spaces them (its line is
    // about 1.18 em; the free stand-in's is taller and would push the second
    // line below the window's edge).
    QTextCursor tout(ui->Memo1->document());
    tout.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignHCenter);
    format.setLineHeight(qRound(ui->Memo1->font().pixelSize() * HauteurLigneEnEm),
                         QTextBlockFormat::FixedHeight);
    tout.mergeBlockFormat(format);
    ui->Memo1->document()->setDocumentMargin(0);

    ui->Panel1->DefinitEnfantRemplissant(ui->PaintBox1);
    ui->Label3->installEventFilter(this);

    FormCreate();

    ConnecteProtege(ui->Button1, &QPushButton::clicked, this, &TApropos::Button1Click);
}

TApropos::~TApropos() {
    FormDestroy();
}

void TApropos::AfficheAdresse(const QString& adresse) {
    QLabel& lien = *ui->Label3;
    lien.setText(adresse);
    const int largeur = lien.fontMetrics().horizontalAdvance(adresse);
    lien.setGeometry(BordDroitAdresse - largeur, lien.y(), largeur, lien.height());
}

void TApropos::FormCreate() {
    ListeHistorique.Vide();
    for (std::string& ligne : LignesHistorique()) ListeHistorique.Ajoute(std::move(ligne));
}

void TApropos::FormDestroy() {
    ListeHistorique.Vide();
}

void TApropos::showEvent(QShowEvent* evenement) {
    Fiche::showEvent(evenement);
    if (centree_) return;
    centree_ = true;
    if (const QScreen* ecran = screen()) {
        QRect cadre = frameGeometry();
        cadre.moveCenter(ecran->geometry().center());
        move(cadre.topLeft());
    }
}

bool TApropos::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == ui->Label3) {
        switch (evenement->type()) {
            case QEvent::Enter:
                Label3MouseEnter();
                break;
            case QEvent::Leave:
                Label3MouseLeave();
                break;
            case QEvent::MouseButtonPress:
                pressionSurLien_ = static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton;
                break;
            case QEvent::MouseButtonRelease: {
                // A click is a left press and release both on the link.
                auto* souris = static_cast<QMouseEvent*>(evenement);
                const bool clic = pressionSurLien_ && souris->button() == Qt::LeftButton &&
                                  ui->Label3->rect().contains(souris->position().toPoint());
                pressionSurLien_ = false;
                if (clic) Label3Click();
                break;
            }
            default:
                break;
        }
    }
    return Fiche::eventFilter(objet, evenement);
}

void TApropos::Button1Click() {
    Panneau& panneau = *ui->Panel1;
    BoiteDessin& boite = *ui->PaintBox1;
    ServiceApplication& application = *Plateforme().application;

    panneau.RemplitParent();
    panneau.show();
    const int n = ListeHistorique.Nombre();
    QStringList lignes;
    for (int i = 0; i < n; ++i) lignes << Decode1252(ListeHistorique.Ligne(i));

    QImage image(boite.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    const QFont police = PoliceHistorique(image);
    peintre.setFont(police);
    const QFontMetrics mesures(police, &image);
    // The height of "Q" is the font's full line height, as for any one line.
    const int h = mesures.height();
    const int H = boite.height();
    const int T = EtapesDefilement(n, h, H);

    // Each line over a white box as tall as the line and as wide as its text.
    auto dessine = [&](int s, const QColor& couleur) {
        peintre.setPen(couleur);
        for (int i = 0; i < n; ++i) {
            if (lignes[i].isEmpty()) continue;
            const int y = HautDeLigne(s, i, h, H);
            peintre.fillRect(QRect(1, y, mesures.horizontalAdvance(lignes[i]), h), Qt::white);
            peintre.drawText(QPoint(1, y + mesures.ascent()), lignes[i]);
        }
    };

    for (int s = 1; s <= T; ++s) {
        dessine(s, QColor(0, 0, 255));
        boite.Copie(image);
        application.Pause(PauseEtapeMs);
        application.TraiteMessages();
        // The last frame stays in blue through the final pause.
        if (s < T) dessine(s, QColor(255, 255, 255));
        boite.Copie(image);
    }
    application.Pause(PauseFinaleMs);
    panneau.hide();
}

void TApropos::Label3Click() {
    const std::string lien = LienContact(Encode1252(windowTitle()));
    const std::intptr_t resultat =
        Plateforme().shell->Execute(FenetreApplication(), QStringLiteral("Open"), Decode1252(lien),
                                    QString(), QString(), SW_SHOW);
    if (resultat <= 32) Plateforme().messages->Avertissement(Decode1252(MessageCourrierAbsent));
}

void TApropos::Label3MouseEnter() {
    DefinitCurseur(Qt::PointingHandCursor);
}

void TApropos::Label3MouseLeave() {
    DefinitCurseur(Qt::ArrowCursor);
}

}  // namespace ulbo
