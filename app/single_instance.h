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

#include "app/instance_channel.h"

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
    // user's home folder. Empty when no private folder can be had, or none
    // whose path leaves room for the socket's name in a socket address.
    static QString ChannelName();
    static QString ChannelNameFor(const QString& homePath);

    // The user's private runtime folder: XDG_RUNTIME_DIR when it is a folder
    // of this user that nobody else may enter, else a 0700 folder of the
    // user's own in the temporary folder. Empty when neither can be had (a
    // folder of that name belongs to someone else or is open to others).
    static QString PrivateRuntimeFolder();

    using Answer = tallora::instance::Answer;
    static Answer Ask(const QString& channel, int answerMs);

  private:
    void activate();

    tallora::instance::Listener* listener_ = nullptr;
    QPointer<QWidget> window_;
};
