#pragma once

#include <QString>

// The built-in address of the update service (scheme, host and port), given when
// the build is configured (the CMake cache variable QD_UPDATE_SERVICE_URL); empty
// by default. The address in "qdUpdate.ini" ([server] CustomURL) takes its place
// when it is a valid absolute address.
QString DefaultUpdateServiceAddress();
