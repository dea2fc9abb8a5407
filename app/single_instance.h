// The single-instance guard. The first instance listens on a local channel
// private to the user; a later start finds it there, asks it to come to the
// front and ends. A channel left behind by a crashed instance is taken over.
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
    // instance, and it now answers later starts.
    bool ActivatePreviousInstance();

    // The window that a later start brings to the front.
    void setWindow(QWidget* window) { window_ = window; }

    // The channel's name: one per user (the user's home folder).
    static QString ChannelName();
    static QString ChannelNameFor(const QString& homePath);

    static constexpr const char* kRequest = "ACTIVATE\n";

  private:
    void onConnection();
    void activate();

    QLocalServer* server_ = nullptr;
    QPointer<QWidget> window_;
};
