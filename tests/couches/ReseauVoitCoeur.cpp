#include <curl/curl.h>
#include <openssl/evp.h>

#include "LibKOVA/core/Dates.h"
#include "network/ClientFTP.h"
#include "network/EnvoiSMTP.h"
#include "network/Signature.h"
