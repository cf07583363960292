// A plug-in source over the host API only: the check lets it through.
#include "host_api/commands/i_command.h"
