// NumletS's own icon: an orange one-line calculator, drawn from assets/icons/numlets.svg.
#pragma once

#include <QIcon>

QIcon NumletSIcon();
