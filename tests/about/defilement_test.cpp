// The history scroller run for real on the offscreen platform, the pauses
// recorded instead of slept: its steps, its frames, a nested scroll, and the
// window closed and shown again while it runs.
#include <QFontMetrics>
#include <QPushButton>
#include <cstring>

#include "aprop_logique.h"
#include "fenetre_apropos.h"
#include "texte1252.h"

namespace ulbo::test {
namespace {

// Every image copied onto the paint box, as the box paints it.
class Releve : public QObject {
public:
    explicit Releve(BoiteDessin* boite) : boite_(boite) { boite->installEventFilter(this); }

    int images = 0;
    std::vector<bool> blanches;  // one per image: nothing but white
    // Images in blue that are not the previous blue image risen by one pixel.
    int monteesFausses = 0;
    QImage derniere;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (objet == boite_ && evenement->type() == QEvent::Paint &&
            boite_->Image().cacheKey() != cle_) {
            cle_ = boite_->Image().cacheKey();
            Note(boite_->Image());
        }
        return false;
    }

private:
    static bool Blanche(const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qRgb(qRed(ligne[x]), qGreen(ligne[x]), qBlue(ligne[x])) != qRgb(255, 255, 255))
                    return false;
            }
        }
        return true;
    }

    void Note(const QImage& image) {
        ++images;
        blanches.push_back(Blanche(image));
        if (images % 2 == 1) {  // the blue image of a step
            if (!bleuePrecedente_.isNull()) {
                for (int y = 0; y + 1 < image.height(); ++y) {
                    if (std::memcmp(image.constScanLine(y), bleuePrecedente_.constScanLine(y + 1),
                                    static_cast<std::size_t>(image.bytesPerLine())) != 0) {
                        ++monteesFausses;
                        break;
                    }
                }
            }
            bleuePrecedente_ = image;
        }
        derniere = image;
    }

    BoiteDessin* boite_;
    qint64 cle_ = 0;
    QImage bleuePrecedente_;
};

// The line height the scroller measures: "Arial" 10 points at 96 DPI.
int HauteurLigne() {
    QImage surface(10, 10, QImage::Format_RGB32);
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(13);
    return QFontMetrics(police, &surface).height();
}

class Defilement : public FenetreApropos {
public:
    void SetUp() override {
        FenetreApropos::SetUp();
        h = HauteurLigne();
        // Liberation Sans, which stands in for Arial here, measures 15.
        ASSERT_TRUE(h == 15 || h == 16) << h;
        T = EtapesDefilement(11, h, 168);
    }

    // The pauses of one whole scroll.
    std::vector<int> Pauses() const {
        std::vector<int> p(static_cast<std::size_t>(T), PauseEtapeMs);
        p.push_back(PauseFinaleMs);
        return p;
    }

    void Historique() { Clique(Centre("Button1")); }

    int h = 0;
    int T = 0;
};

TEST_F(Defilement, EtapesImagesEtDerniereImage) {
    auto* panneau = Controle<Panneau>("Panel1");
    auto* boite = Controle<BoiteDessin>("PaintBox1");
    Releve releve(boite);
    bool vuPendant = false;
    faux.application->pendantTraitement = [&] {
        if (vuPendant) return;
        vuPendant = true;
        // The panel covers the client area, the paint box fills its inside,
        // and the link beneath takes no click.
        EXPECT_TRUE(panneau->isVisible());
        EXPECT_EQ(panneau->geometry(), QRect(0, 0, 323, 184));
        EXPECT_EQ(boite->geometry(), QRect(8, 8, 307, 168));
        EXPECT_EQ(apropos->childAt(Centre("Label3")), boite);
        EXPECT_EQ(apropos->childAt(QPoint(2, 2)), panneau);
        Clique(Centre("Label3"));
        EXPECT_TRUE(faux.shell->appels.empty());
    };
    Historique();

    EXPECT_EQ(faux.application->pauses, Pauses());
    EXPECT_EQ(faux.application->traitements, T);
    EXPECT_FALSE(panneau->isVisible());
    EXPECT_TRUE(panneau->RemplitLeParent());
    EXPECT_TRUE(apropos->isVisible());

    // Each step copies its blue image, then the same image erased, except
    // the last, which stays blue; the text rises one pixel per step.
    ASSERT_EQ(releve.images, 2 * T);
    for (int i = 1; i < 2 * T - 1; i += 2) EXPECT_TRUE(releve.blanches[i]) << i;
    EXPECT_FALSE(releve.blanches[2 * T - 1]);
    EXPECT_FALSE(releve.blanches[2 * T - 2]);
    EXPECT_EQ(releve.monteesFausses, 0);

    // The last image: each line at y = 168 - T + h * i, on its white box,
    // in blue; nothing else drawn.
    const QImage& image = releve.derniere;
    ASSERT_EQ(image.size(), QSize(307, 168));
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(13);
    const QFontMetrics mesures(police, &image);
    const std::vector<std::string> lignes = LignesHistorique();
    std::vector<int> bleus(lignes.size(), 0);
    int ailleurs = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == Qt::white) continue;
            const auto i = static_cast<std::size_t>((y - (168 - T)) / h);
            if (i >= lignes.size() || lignes[i].empty() || x < 1 ||
                x >= 1 + mesures.horizontalAdvance(Decode1252(lignes[i]))) {
                ++ailleurs;
            } else if (c.blue() == 255 && c.red() < 100 && c.green() < 100) {
                ++bleus[i];
            }
        }
    }
    EXPECT_EQ(ailleurs, 0);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        EXPECT_EQ(bleus[i] > 0, !lignes[i].empty()) << i;
    }
    if (h == 15) {
        // 165 pixels of text: line 0 stands on the top edge, and the three
        // rows beneath line 10 stay white.
        EXPECT_EQ(168 - T, 0);
        for (int y = 165; y < 168; ++y) {
            for (int x = 0; x < 307; ++x) ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white));
        }
    }
}

TEST_F(Defilement, EspaceOuEntreeSurHistoriqueImbriqueUnDefilement) {
    auto* panneau = Controle<Panneau>("Panel1");
    auto* bouton = Controle<QPushButton>("Button1");
    for (const Qt::Key touche : {Qt::Key_Space, Qt::Key_Return}) {
        faux.application->pauses.clear();
        int traitements = 0;
        bool panneauCacheApres = false;
        faux.application->pendantTraitement = [&] {
            ++traitements;
            if (traitements == 3) {
                // The panel shields the button from the mouse; the button
                // keeps the focus that the click gave it.
                ASSERT_EQ(QApplication::focusWidget(), bouton);
                QTest::keyClick(QApplication::focusWidget(), touche);
            } else if (traitements == 3 + T + 1) {
                // Back in the first scroll: the nested one hid the panel.
                panneauCacheApres = !panneau->isVisible();
            }
        };
        Historique();

        // Three steps, a whole scroll inside the third, then the rest.
        std::vector<int> attendu(3, PauseEtapeMs);
        for (int p : Pauses()) attendu.push_back(p);
        for (int s = 4; s <= T; ++s) attendu.push_back(PauseEtapeMs);
        attendu.push_back(PauseFinaleMs);
        EXPECT_EQ(faux.application->pauses, attendu) << touche;
        EXPECT_EQ(traitements, 2 * T) << touche;
        EXPECT_TRUE(panneauCacheApres) << touche;
        EXPECT_FALSE(panneau->isVisible()) << touche;
    }
}

TEST_F(Defilement, FermerLaFenetrePendantLeDefilementLaCacheSeulement) {
    auto* panneau = Controle<Panneau>("Panel1");
    int traitements = 0;
    faux.application->pendantTraitement = [&] {
        ++traitements;
        if (traitements == 2) {
            EXPECT_TRUE(apropos->close());
            EXPECT_FALSE(apropos->isVisible());
        } else if (traitements == 50) {
            // Shown again, the scroll is seen still running.
            apropos->show();
            EXPECT_TRUE(panneau->isVisible());
        }
    };
    Historique();
    EXPECT_EQ(faux.application->pauses, Pauses());
    EXPECT_EQ(faux.application->terminaisons, 0);
    EXPECT_TRUE(apropos->isVisible());
    EXPECT_FALSE(panneau->isVisible());

    // Closed for the whole of a scroll, it still runs to its end, unseen.
    apropos->close();
    faux.application->pauses.clear();
    faux.application->pendantTraitement = nullptr;
    apropos->Button1Click();
    EXPECT_EQ(faux.application->pauses, Pauses());
    EXPECT_FALSE(apropos->isVisible());
    EXPECT_FALSE(panneau->isVisibleTo(apropos.get()));
}

}  // namespace
}  // namespace ulbo::test
