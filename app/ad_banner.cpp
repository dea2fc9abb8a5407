#include "ad_banner.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QImageReader>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>

#include "app/banner_html.h"
#include "common/widgets/look.h"

namespace {

constexpr int kMaxImageSide = 2048;

// The page's text: the charset of the answer's header, else the page's own
// meta tag or byte-order mark, else UTF-8.
QString DecodePage(const QByteArray& body, const QByteArray& contentType) {
    const QByteArray type = contentType.toLower();
    const int at = type.indexOf("charset=");
    if (at >= 0) {
        QByteArray name = type.mid(at + 8);
        const int end = name.indexOf(';');
        if (end >= 0) name.truncate(end);
        name = name.trimmed();
        if (name.size() > 1 && (name.front() == '"' || name.front() == '\''))
            name = name.mid(1, name.size() - 2);
        QStringDecoder decoder(name.constData());
        if (decoder.isValid()) return decoder.decode(body);
    }
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
    if (decoder.isValid()) return decoder.decode(body);
    return QString::fromUtf8(body);
}

// A fetched image, unless it is not one or its pixels would need far more
// memory than a banner can show (a small file can announce a huge picture).
bool LoadImage(const QByteArray& body, QImage& image) {
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxImageSide || size.height() > kMaxImageSide) return false;
    return reader.read(&image);
}

QImage Placeholder() {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

AdBanner::AdBanner(QWidget* parent) : QTextBrowser(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A banner, not a place to type or select: it never takes the focus.
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setAccessibleName(QStringLiteral("广告"));
    document()->setDocumentMargin(0);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, tallora::look::kBack);
    setPalette(pal);
    viewport()->setAutoFillBackground(true);

    openLink_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    connect(this, &QTextBrowser::anchorClicked, this, &AdBanner::onAnchor);
}

void AdBanner::Navigate(const QString& url) {
    if (navigated_) return;
    navigated_ = true;
    page_ = QUrl(url, QUrl::StrictMode);
    auto* fetch = new tallora::BoundedFetch(page_, limits_.page, this);
    connect(fetch, &tallora::BoundedFetch::done, this,
            [this, fetch](tallora::BoundedFetch::FetchResult outcome, const QByteArray& body,
                          const QByteArray& contentType) {
                fetch->deleteLater();
                onPage(outcome, body, contentType);
            });
    fetch->start();
}

void AdBanner::onPage(tallora::BoundedFetch::FetchResult outcome, const QByteArray& body,
                      const QByteArray& contentType) {
    pageDone_ = true;
    if (outcome == tallora::BoundedFetch::FetchResult::Ok) {
        // Only the allow-listed reduction reaches the view: the view's own
        // layout of hostile markup is what would freeze or crash the window.
        html_ =
            QString::fromStdString(tallora::ReduceBannerHtml(DecodePage(body, contentType).toStdString()));
        // Through setSource, so that relative links and images resolve against
        // the page's own address; loadResource hands over the text just fetched.
        setSource(page_, QTextDocument::HtmlResource);
        html_.clear();
        pageShown_ = true;
        requestImages();
    }
    settleIfDone();
}

void AdBanner::requestImages() {
    QList<QUrl> wanted;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QUrl url = document()->baseUrl().resolved(QUrl(format.toImageFormat().name()));
            if (!tallora::IsWebAddress(url) || requested_.contains(url)) continue;
            if (requested_.size() >= limits_.maxImages) break;
            requested_.insert(url);
            wanted << url;
        }
    }
    for (const QUrl& url : wanted) {
        ++pendingImages_;
        auto* fetch = new tallora::BoundedFetch(url, limits_.image, this);
        connect(fetch, &tallora::BoundedFetch::done, this,
                [this, fetch](tallora::BoundedFetch::FetchResult outcome, const QByteArray& body) {
                    fetch->deleteLater();
                    onImage(fetch->url(), outcome, body);
                });
        fetch->start();
    }
}

void AdBanner::onImage(const QUrl& url, tallora::BoundedFetch::FetchResult outcome, const QByteArray& body) {
    --pendingImages_;
    QImage image;
    if (outcome == tallora::BoundedFetch::FetchResult::Ok && LoadImage(body, image)) {
        document()->addResource(QTextDocument::ImageResource, url, image);
        // Lay the page out again so the image takes its own size.
        document()->markContentsDirty(0, document()->characterCount());
        viewport()->update();
    }
    settleIfDone();
}

void AdBanner::settleIfDone() {
    if (settled_ || !pageDone_ || pendingImages_ > 0) return;
    settled_ = true;
    emit settled(pageShown_);
}

QVariant AdBanner::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::HtmlResource) return html_;
    if (type == QTextDocument::ImageResource) {
        // Fetched images arrive through requestImages() and addResource(); until
        // then, and for any address that is not http/https (local files, qrc:,
        // data:), an empty stand-in, so nothing falls back to reading local files.
        Q_UNUSED(name);
        return Placeholder();
    }
    // Linked style sheets and anything else: nothing.
    return QString(QLatin1String(" "));
}

void AdBanner::wheelEvent(QWheelEvent* event) { event->ignore(); }

void AdBanner::onAnchor(const QUrl& url) {
    if (tallora::IsWebAddress(url) && openLink_) openLink_(url);
}
