#include "TMainForm.h"

void TMainForm::RefreshStartPage()
{
}
