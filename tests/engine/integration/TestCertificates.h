#pragma once

#include "tools/gameserver/ServerCertificates.h"

/// A throw-away certificate authority and a server certificate it signed for 127.0.0.1, made at
/// run time in the test's folder so no key ever lives in the repository; the CA's PEM file is
/// for the client's extra-CA setting.
using TestCertificates = Quorrel::GameServer::ServerCertificates;
