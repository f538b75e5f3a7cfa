// Turns the help document's HTML source into a PDF: A4, laid out at
// 1200 dpi (text laid out at screen resolution prints with uneven letter
// spacing), page numbers at the foot of each page.
//
//   ulbo_aide_pdf SOURCE.html SORTIE.pdf VERSION
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>
#include <cstdio>

namespace {

int Echec(const QString& texte) {
    std::fprintf(stderr, "ulbo_aide_pdf : %s\n", texte.toLocal8Bit().constData());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return Echec(QStringLiteral("usage : SOURCE.html SORTIE.pdf VERSION"));

    QFile source(arguments[1]);
    if (!source.open(QIODevice::ReadOnly))
        return Echec(QStringLiteral("lecture de ") + arguments[1]);
    QString html = QString::fromUtf8(source.readAll());
    html.replace(QStringLiteral("{{version}}"), arguments[3]);

    QPdfWriter pdf(arguments[2]);
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 18, 20, 20), QPageLayout::Millimeter);
    pdf.setTitle(QStringLiteral("Ulbo du Belsor : aide"));
    pdf.setCreator(QStringLiteral("Ulbo du Belsor"));

    QTextDocument document;
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPointSizeF(10.5);
    document.setDefaultFont(police);
    document.documentLayout()->setPaintDevice(&pdf);
    document.setHtml(html);
    const QRectF page = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const qreal pied = pdf.resolution() * 0.35;  // room for the page number
    document.setPageSize(QSizeF(page.width(), page.height() - pied));

    QPainter peintre(&pdf);
    if (!peintre.isActive()) return Echec(QStringLiteral("écriture de ") + arguments[2]);
    const int pages = document.pageCount();
    QFont policePied = police;
    policePied.setPointSizeF(8.5);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) pdf.newPage();
        const qreal haut = i * document.pageSize().height();
        peintre.save();
        peintre.translate(0, -haut);
        // A paragraph that runs onto the next page is drawn whole: clip it.
        const QRectF cettePage(0, haut, page.width(), document.pageSize().height());
        peintre.setClipRect(cettePage);
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.clip = cettePage;
        document.documentLayout()->draw(&peintre, contexte);
        peintre.restore();
        peintre.setFont(policePied);
        peintre.setPen(QColor(0x55, 0x55, 0x55));
        peintre.drawText(
            QRectF(0, page.height() - pied * 0.8, page.width(), pied * 0.8),
            Qt::AlignRight | Qt::AlignBottom,
            QStringLiteral("Ulbo du Belsor : aide, page %1 / %2").arg(i + 1).arg(pages));
    }
    return peintre.end() ? 0 : Echec(QStringLiteral("écriture de ") + arguments[2]);
}
