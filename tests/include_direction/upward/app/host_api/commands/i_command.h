// A host API header, which plug-ins may include.
#pragma once
