// A scene header, the target of the planted downward include.
#pragma once
