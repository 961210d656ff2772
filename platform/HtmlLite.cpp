#include "platform/HtmlLite.h"

#include "base/Cp1252.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTimer>

namespace {

// The links that stand for a page's buttons.
const QString ControlLink = QStringLiteral("tarvo-controllo:");

// A page's text: as its own meta line or byte order mark says when that is a Unicode form,
// as UTF-8 when it is valid UTF-8, and otherwise as Windows-1252, as browsers read Latin-1
// pages and as the older pages were written.
QString decodedHtml(const QByteArray& bytes)
{
    const auto declared = QStringConverter::encodingForHtml(bytes);
    if (declared && *declared != QStringConverter::Utf8 && *declared != QStringConverter::Latin1 &&
        *declared != QStringConverter::System)
        return QStringDecoder(*declared).decode(bytes);
    if (declared == QStringConverter::Utf8) {
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return cp1252::toUnicode(bytes);
}

// The character references an attribute may hold.
QString withoutReferences(const QString& text)
{
    static const QRegularExpression reference(
        QStringLiteral("&(#[xX][0-9a-fA-F]{1,6}|#[0-9]{1,7}|quot|amp|lt|gt|apos|nbsp);"));
    static const QHash<QString, QString> named = {{QStringLiteral("quot"), QStringLiteral("\"")},
                                                  {QStringLiteral("amp"), QStringLiteral("&")},
                                                  {QStringLiteral("lt"), QStringLiteral("<")},
                                                  {QStringLiteral("gt"), QStringLiteral(">")},
                                                  {QStringLiteral("apos"), QStringLiteral("'")},
                                                  {QStringLiteral("nbsp"), QString(QChar(0xa0))}};
    QString result;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        result += text.mid(last, match.capturedStart() - last);
        if (name.startsWith(u'#')) {
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            const uint code = name.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
            const bool valid = code > 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
            const char32_t character = valid ? char32_t(code) : char32_t(0xfffd);
            result += QString::fromUcs4(&character, 1);
        } else {
            result += named.value(name);
        }
        last = match.capturedEnd();
    }
    return result + text.mid(last);
}

// The value of an attribute in the attributes of a tag; null when it has none.
QString attribute(const QString& attributes, const QString& name)
{
    const QRegularExpression pattern(
        QStringLiteral(R"re((?:^|\s)%1\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re").arg(name),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(attributes);
    if (!match.hasMatch())
        return QString();
    for (int group = 1; group <= 3; ++group)
        if (match.capturedStart(group) >= 0)
            return withoutReferences(match.captured(group));
    return QString();
}

} // namespace

namespace platform {

THtmlLite::THtmlLite(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
    QPalette colours = palette();
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    viewport()->setMouseTracking(true);
}

QImage THtmlLite::missingImage()
{
    static const QImage frame = [] {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xf4, 0xf4, 0xf4));
        QPainter painter(&image);
        painter.setPen(QColor(0xa0, 0xa0, 0xa0));
        painter.drawRect(0, 0, 19, 19);
        painter.drawLine(5, 5, 14, 14);
        painter.drawLine(14, 5, 5, 14);
        return image;
    }();
    return frame;
}

void THtmlLite::LoadFromBytes(const QByteArray& html)
{
    ++m_number;
    m_requested.clear();
    m_supplied.clear();
    m_controls.clear();
    m_pressed.clear();
    cover(QString());
    // A new document each time: a document keeps the pictures handed to it, and a page shown
    // again must ask for every one of them again.
    // The view deletes the document it made itself; those made here go here.
    QTextDocument* old = document()->parent() == this ? document() : nullptr;
    auto* page = new QTextDocument(this);
    page->setDefaultFont(font());
    page->setDefaultStyleSheet(QStringLiteral("pre, code, tt, kbd, samp { font-family: Arial; }"));
    setDocument(page);
    delete old;
    setHtml(withControls(decodedHtml(html)));
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

QString THtmlLite::withControls(const QString& html)
{
    // Buttons are not drawn by the view; those that do something become bracketed links.
    static const QRegularExpression control(
        QStringLiteral(R"(<input\b([^>]*)>|<button\b([^>]*)>([^<]*)</button\s*>)"),
        QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype last = 0;
    for (auto it = control.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const bool input = match.capturedStart(1) >= 0;
        const QString attributes = match.captured(input ? 1 : 2);
        const QString onclick = attribute(attributes, QStringLiteral("onclick"));
        result += html.mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        if (onclick.isNull()) {
            result += match.captured(0);
            continue;
        }
        QString label = input ? attribute(attributes, QStringLiteral("value"))
                              : withoutReferences(match.captured(3)).simplified();
        if (label.trimmed().isEmpty())
            label = QStringLiteral("Pulsante");
        result += QStringLiteral("<a href=\"%1%2\">[&nbsp;%3&nbsp;]</a>")
                      .arg(ControlLink)
                      .arg(m_controls.size())
                      .arg(label.toHtmlEscaped());
        m_controls << onclick;
    }
    return result + html.mid(last);
}

QVariant THtmlLite::loadResource(int type, const QUrl& name)
{
    // Never a file and never the network: pictures come from the owner, nothing else comes.
    if (type != QTextDocument::ImageResource)
        return type == QTextDocument::StyleSheetResource ? QVariant(QString())
                                                         : QVariant(QByteArray());
    const QString src = name.toString();
    if (!m_requested.contains(src)) {
        m_requested.insert(src, name);
        // Asked after the layout under way, which the owner's answer must not re-enter.
        const int number = m_number;
        QMetaObject::invokeMethod(
            this,
            [this, number, src] {
                if (number == m_number)
                    emit ImageRequest(number, src);
            },
            Qt::QueuedConnection);
    }
    return missingImage();
}

void THtmlLite::setImage(int documentNumber, const QString& src, const QImage& image)
{
    const auto requested = m_requested.constFind(src);
    if (documentNumber != m_number || requested == m_requested.cend())
        return;
    m_supplied.insert(src);
    document()->addResource(QTextDocument::ImageResource, *requested,
                            image.isNull() ? missingImage() : image);
    // One new layout for the pictures that came in the same turn of the event loop.
    if (m_relayoutPending)
        return;
    m_relayoutPending = true;
    QTimer::singleShot(0, this, [this] {
        m_relayoutPending = false;
        document()->markContentsDirty(0, document()->characterCount());
        viewport()->update();
    });
}

QImage THtmlLite::image(const QString& src) const
{
    const auto requested = m_requested.constFind(src);
    if (requested == m_requested.cend())
        return QImage();
    return document()->resource(QTextDocument::ImageResource, *requested).value<QImage>();
}

void THtmlLite::addHistory(const QString& address)
{
    m_history << address;
    while (m_history.size() > MaxHistory)
        m_history.removeFirst();
}

void THtmlLite::cover(const QString& href)
{
    if (href == m_covered)
        return;
    m_covered = href;
    // A button's link is no address.
    emit HotSpotCovered(href.startsWith(ControlLink) ? QString() : href);
}

void THtmlLite::activate(const QString& href)
{
    if (href.startsWith(ControlLink)) {
        const qsizetype index = href.mid(ControlLink.size()).toLongLong();
        if (index >= 0 && index < m_controls.size())
            emit ObjectClick(m_controls[index]);
        return;
    }
    emit HotSpotClick(href);
}

void THtmlLite::mousePressEvent(QMouseEvent* event)
{
    m_pressed =
        event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    m_pressedAt = event->position().toPoint();
    QTextBrowser::mousePressEvent(event);
}

void THtmlLite::mouseReleaseEvent(QMouseEvent* event)
{
    QTextBrowser::mouseReleaseEvent(event);
    const QString pressed = std::exchange(m_pressed, QString());
    const QPoint at = event->position().toPoint();
    // A drag that selects text from a link is no click on it.
    if (event->button() == Qt::LeftButton && !pressed.isEmpty() && anchorAt(at) == pressed &&
        (at - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        activate(pressed);
}

void THtmlLite::mouseMoveEvent(QMouseEvent* event)
{
    QTextBrowser::mouseMoveEvent(event);
    cover(anchorAt(event->position().toPoint()));
}

void THtmlLite::keyPressEvent(QKeyEvent* event)
{
    // Tab selects the next link; Enter opens it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QString href = textCursor().charFormat().anchorHref();
        if (textCursor().hasSelection() && !href.isEmpty()) {
            activate(href);
            event->accept();
            return;
        }
    }
    QTextBrowser::keyPressEvent(event);
}

bool THtmlLite::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        cover(QString());
    return QTextBrowser::viewportEvent(event);
}

} // namespace platform
