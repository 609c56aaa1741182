// Resource ids of the progress window of the long runs; shared by its .rc template and its window code.
#pragma once

#define IDD_RunProgressWindow 3200
#define IDC_RunLabel 3201
#define IDC_StepLabel 3202
#define IDC_RunProgressBar 3203
#define IDC_RunStopButton 3204
#define IDC_RunAcadDialogLabel 3205
