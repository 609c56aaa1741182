// Resource ids of TDwgAreaUndefinedDlg; shared by its .rc template and its window code.
#pragma once

#define IDD_DwgAreaUndefinedDlg 4100
#define IDC_AreaDwgNameLabel 4101
#define IDC_AreaLabel1 4102
#define IDC_AreaLabel2 4103
#define IDC_AreaFreeScaleBtn 4104
#define IDC_AreaPrintCancelBtn 4105
