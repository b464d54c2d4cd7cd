// local_cloud FOLDER COMMAND ...
//
// A stand-in for the cloud service on this machine, with its state in FOLDER:
//   local_cloud FOLDER add-account ACCOUNT [TITLE]
//   local_cloud FOLDER add-user ACCOUNT USER "FULL NAME" [student|teacher]    reads the password from standard input
//   local_cloud FOLDER delete-user ACCOUNT USER
//   local_cloud FOLDER add-class ACCOUNT TITLE                                 prints the class id
//   local_cloud FOLDER enroll ACCOUNT USER CLASS_ID
//   local_cloud FOLDER serve [PORT] [API_VERSION]                              on 127.0.0.1, until it is ended
// Point the program's setting "Addresses/CloudServer" to http://127.0.0.1:PORT.

#include "local_cloud.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <csignal>
#include <iostream>

#include <termios.h>
#include <unistd.h>

namespace {

int Usage()
{
    std::cerr << "usage: local_cloud FOLDER add-account|add-user|delete-user|add-class|enroll|serve ...\n";
    return 2;
}

/// From standard input; typed at a terminal, it is not shown.
QString ReadPassword()
{
    std::cerr << "Password: " << std::flush;
    termios lTerminal{};
    const bool lHidden = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &lTerminal) == 0;
    if (lHidden) {
        termios lSilent = lTerminal;
        lSilent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &lSilent);
    }
    QTextStream lInput(stdin);
    QString lPassword = lInput.readLine().trimmed();
    if (lHidden) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &lTerminal);
        std::cerr << '\n';
    }
    return lPassword;
}

}  // namespace

int main(int aCount, char** aArguments)
{
    const QCoreApplication lApplication(aCount, aArguments);
    const QStringList lArguments = QCoreApplication::arguments().mid(1);
    if (lArguments.size() < 2)
        return Usage();
    const QString& lCommand = lArguments[1];
    const auto lArgument = [&](int aIndex) { return lArguments.value(aIndex + 2); };
    try {
        tLocalCloud lCloud(lArguments[0]);
        if (lCommand == "add-account" && lArguments.size() >= 3) {
            lCloud.AddAccount(lArgument(0), lArgument(1));
        } else if (lCommand == "add-user" && lArguments.size() >= 5) {
            lCloud.AddUser(lArgument(0), lArgument(1), lArgument(2), ReadPassword(), lArgument(3) == "teacher" ? 2 : 1);
        } else if (lCommand == "delete-user" && lArguments.size() == 4) {
            lCloud.DeleteUser(lArgument(0), lArgument(1));
        } else if (lCommand == "add-class" && lArguments.size() == 4) {
            std::cout << lCloud.AddClass(lArgument(0), lArgument(1)) << '\n';
        } else if (lCommand == "enroll" && lArguments.size() == 5) {
            lCloud.Enroll(lArgument(0), lArgument(1), lArgument(2).toInt());
        } else if (lCommand == "serve") {
            if (!lArgument(1).isEmpty())
                lCloud.SetApiVersion(lArgument(1));
            sigset_t lSignals;
            sigemptyset(&lSignals);
            sigaddset(&lSignals, SIGINT);
            sigaddset(&lSignals, SIGTERM);
            pthread_sigmask(SIG_BLOCK, &lSignals, nullptr);
            // Blocked before the server's threads start, so that they inherit it.
            const int lPort = lCloud.Start(lArgument(0).toInt());
            if (lPort < 0) {
                std::cerr << "Cannot listen on that port\n";
                return 1;
            }
            std::cout << "Listening on http://127.0.0.1:" << lPort << '\n' << std::flush;
            int lSignal = 0;
            sigwait(&lSignals, &lSignal);
            lCloud.Stop();
        } else {
            return Usage();
        }
    } catch (const std::exception& aError) {
        std::cerr << aError.what() << '\n';
        return 1;
    }
    return 0;
}
