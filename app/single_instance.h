// The single-instance guard. The first instance listens on a local channel in
// the user's private runtime folder; a later start finds it there, asks it to
// come to the front and ends, but only when the answer comes from a process
// of the same user. A channel left behind by a crashed instance, or held by a
// listener that never answers, is taken over.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLocalServer;

class InstanceGuard : public QObject {
    Q_OBJECT
  public:
    explicit InstanceGuard(QObject* parent = nullptr);
    ~InstanceGuard() override;

    // True when an earlier instance runs: it has been asked to come to the
    // front and this process should end at once. False: this is the first
    // instance, and it now answers later starts (when its channel could be made).
    bool ActivatePreviousInstance();

    // The window that a later start brings to the front.
    void setWindow(QWidget* window) { window_ = window; }

    // The channel: a socket in the user's private runtime folder, one per
    // user's home folder. Empty when no private folder can be had.
    static QString ChannelName();
    static QString ChannelNameFor(const QString& homePath);

    // The user's private runtime folder: XDG_RUNTIME_DIR when it is a folder
    // of this user that nobody else may enter, else a 0700 folder of the
    // user's own in the temporary folder. Empty when neither can be had (a
    // folder of that name belongs to someone else or is open to others).
    static QString PrivateRuntimeFolder();

    // What a start finds on the channel.
    enum class Answer {
        NoServer,   // nobody listens
        Activated,  // a process of this user took the request and answered
        Foreign,    // the listener runs as another user: not trusted
        Silent,     // the listener took the request but gave no answer in time
    };
    static Answer Ask(const QString& channel, int answerMs);

    static constexpr const char* kRequest = "ACTIVATE\n";
    static constexpr const char* kAnswer = "OK\n";

  private:
    void onConnection();
    void activate();

    QLocalServer* server_ = nullptr;
    QPointer<QWidget> window_;
};
