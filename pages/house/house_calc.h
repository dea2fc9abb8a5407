// House page computation: plain C++, no Qt.
#pragma once

namespace tallora::house {}
