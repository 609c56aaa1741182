// Resource ids of TPlotteingForm; shared by its .rc template and its window code.
#pragma once

#define IDD_PlotteingForm 4300
#define IDC_PlotLabel1 4301
#define IDC_ProgressBar1 4302
#define IDC_StopBitBtn 4303
#define IDC_MissedLabel 4304
#define IDC_AcadDialogLabel 4305
