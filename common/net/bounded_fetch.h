// One HTTP(S) GET with a hard time limit and a size cap, for the two things the
// program fetches from the vendor's web host (the ad page with its images, and
// the update manifest). Nothing here blocks: start() returns at once and done()
// follows from the event loop, exactly once.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "common/net/web_address.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace tallora {

class BoundedFetch : public QObject {
    Q_OBJECT
  public:
    enum class Outcome {
        Ok,         // status 200 and a body within the cap
        NotWeb,     // not an http/https address; nothing was sent
        NoNetwork,  // no connection, refused, reset, name not found ...
        BadStatus,  // an answer other than 200
        TooLarge,   // the body (announced or received) passed the cap
        Timeout,    // no complete answer within the time limit
    };
    Q_ENUM(Outcome)

    struct Limits {
        int timeoutMs = 15000;
        qint64 maxBytes = 256 * 1024;
    };

    BoundedFetch(QNetworkAccessManager* nam, QUrl url, Limits limits, QObject* parent = nullptr);
    ~BoundedFetch() override;

    // Sends the request. Connect to done() first.
    void start();
    const QUrl& url() const { return url_; }

  signals:
    // body is empty unless outcome is Ok; contentType is the answer's header.
    void done(tallora::BoundedFetch::Outcome outcome, const QByteArray& body, const QByteArray& contentType);

  private:
    void onReadyRead();
    void onFinished();
    void finish(Outcome outcome);

    QNetworkAccessManager* nam_;
    QUrl url_;
    Limits limits_;
    QPointer<QNetworkReply> reply_;
    QTimer timer_;
    QByteArray body_;
    bool finished_ = false;
};

}  // namespace tallora
